#pragma once

#include "engine/base/Geometry.h"
#include "engine/data/Array.h"
#include "engine/nodes/Node.h"

#include <memory>
#include <string>
#include <vector>

class LevelArray;
class LevelDictionary;
class LevelUserPropertyProtocol;

// The mix-in of every level node kind and of the level scene, beside their
// engine node base: the editor's uuid, tags and user property, the kind
// tests, the searches below the node, and the loaders of the keys every node
// dictionary may hold.
class LevelNodeProtocol {
public:
    LevelNodeProtocol();
    virtual ~LevelNodeProtocol();
    LevelNodeProtocol(const LevelNodeProtocol&) = delete;
    LevelNodeProtocol& operator=(const LevelNodeProtocol&) = delete;

    virtual std::string getUuid() const { return uuid_; }
    virtual void setUuid(std::string uuid) { uuid_ = std::move(uuid); }
    virtual std::vector<std::string> getTags() const { return tags_; }
    // The array's texts, in order; null leaves no tags.
    virtual void setTags(const LevelArray* tags);
    virtual bool containsTag(const std::string& tag) const;
    virtual LevelUserPropertyProtocol* getUserProperty() const { return userProperty_.get(); }
    // Runs once, after the whole level exists, for nodes registered with the
    // scene's addLateLoadingNode; joint nodes make their joints here.
    virtual bool lateLoading() { return true; }

    // Depth first, parent before children, through level-node children only:
    // the first node of that name or uuid; null when none.
    virtual engine::Node* getChildNodeWithName(const std::string& name) const;
    virtual engine::Node* getChildNodeWithUUID(const std::string& uuid) const;
    // Level nodes below this one holding any of the tags (any) or all of
    // them, parent before children; a new autoreleased array.
    virtual engine::Array* getChildrenWithTags(const std::vector<std::string>& tags, bool any) const;

    // Kind tests: each answers true only in the class it names.
    virtual bool isScene() const { return false; }
    virtual bool isBackUINode() const { return false; }
    virtual bool isGameWorldNode() const { return false; }
    virtual bool isUINode() const { return false; }
    virtual bool isSprite() const { return false; }
    virtual bool isAsset() const { return false; }
    virtual bool isBone() const { return false; }
    virtual bool isBoneNodes() const { return false; }
    virtual bool isNode() const { return false; }
    virtual bool isBezier() const { return false; }
    virtual bool isShape() const { return false; }
    virtual bool isJoint() const { return false; }
    virtual bool isCamera() const { return false; }
    virtual bool isParallax() const { return false; }
    virtual bool isParallaxLayer() const { return false; }
    virtual bool isRopeJointNode() const { return false; }
    virtual bool isRevoluteJointNode() const { return false; }
    virtual bool isDistanceJointNode() const { return false; }
    virtual bool isLevelWeldJointNode() const { return false; }
    virtual bool isPrismaticJointNode() const { return false; }
    virtual bool isWheelJointNode() const { return false; }
    virtual bool isPulleyJointNode() const { return false; }
    virtual bool isGearJointNode() const { return false; }
    virtual bool isWater() const { return false; }
    virtual bool isGravityArea() const { return false; }

    // True for nodes that can only be completed once the whole level exists
    // (the joint nodes, whose bodies may come later in the file); the node
    // factory registers them for late loading.
    virtual bool waitsForLateLoading() const { return false; }

    // The one place where node kinds are chosen: the node of the
    // dictionary's "nodeType" (or of the scene's subclass hook for its
    // "subclassNodeType"), already attached to the parent; null for an
    // unknown type, a failed node, and for joint nodes.
    static engine::Node* createLevelNodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);

    // "name", "uuid", "tags", the user property, "size", "colorOverlay",
    // "alpha", "rotation", "zOrder" and "scale", in that order.
    void loadGenericInfoFromDictionary(LevelDictionary* dictionary);
    void loadUserPropertyWithDictionary(LevelDictionary* dictionary);
    // "anchor", then "generalPosition" or this screen's "devicePositions"
    // entry. The node must already be under its parent in the level scene.
    void loadTransformationInfoFromDictionary(LevelDictionary* dictionary);
    // Each dictionary of "children" through the node factory, this node as
    // the parent.
    void loadChildrenFromDictionary(LevelDictionary* dictionary);
    // A position in design units (from the design area's top-left corner, y
    // down) in the parent's space: at the design offset under the scene and
    // its root nodes, from the parent's centre below other nodes.
    static engine::Vec2 positionForNode(const engine::Node* node, const engine::Vec2& designPosition);

    // The engine node carrying the protocol; null for null or a protocol
    // that is no node.
    static engine::Node* LevelGetNode(const LevelNodeProtocol* protocol);
    // The protocol of an engine node; null when it is no level node.
    static LevelNodeProtocol* LevelGetNodeProtocol(const engine::Node* node);

    // Set once the Box2D world holding this node's body is being destroyed,
    // so that body and joint teardown leave Box2D alone.
    bool isB2WorldDirty() const { return worldDirty_; }
    // Marks this node and every level-node descendant.
    void markAsB2WorldDirty();

    // Descendants of class T (every child for engine::Node), each before its
    // own descendants, descending only through level nodes; a new
    // autoreleased array.
    template <class T>
    engine::Array* getChildrenOfType() const {
        engine::Array* found = engine::Array::create();
        if (const engine::Node* node = LevelGetNode(this)) appendChildrenOfType<T>(*node, *found);
        return found;
    }

private:
    template <class T>
    static void appendChildrenOfType(const engine::Node& node, engine::Array& found) {
        for (engine::Node* child : node.getChildren()) {
            if (dynamic_cast<T*>(child)) found.addObject(child);
            if (LevelGetNodeProtocol(child)) appendChildrenOfType<T>(*child, found);
        }
    }

    std::string uuid_;
    std::vector<std::string> tags_;
    std::unique_ptr<LevelUserPropertyProtocol> userProperty_;
    bool worldDirty_ = false;
};

// A node opacity from an editor alpha (0..255): truncated toward zero and
// clamped to 0..255, so that none wraps.
uint8_t levelOpacityFromAlpha(float alpha);
