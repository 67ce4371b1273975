#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// Flags handed down a visit: which cached transforms a parent changed, and
// what it knows of the transform it hands down.
enum VisitFlags : uint32_t {
    VISIT_TRANSFORM_DIRTY = 1u << 0,
    // The transform handed down is planar, as the node that computed it found.
    VISIT_PLANAR_TRANSFORM = 1u << 1,
};

// The scene-graph node. Children are drawn in local z-order; equal z-orders
// keep the order in which the children were added. Rotation is in degrees,
// clockwise. A node with no renderer given to visit() still updates its
// transforms, so the graph works headless.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    // Public for createWith(); make nodes with create().
    Node();
    ~Node() override;

    // --- tree ---------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup stops the child's actions, callbacks and listeners.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts children by local z-order (stable); visit() calls it when needed.
    void sortAllChildren() {
        if (reorderChildDirty_) sortChildren();
    }
    // The order siblings are drawn in: local z-order, ties by order of
    // arrival. Anything that ranks nodes as a visit draws them sorts by this.
    static bool isDrawnBefore(const Node* a, const Node* b);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const RefVector<Node>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is under, or null.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Order of arrival among siblings; breaks ties of local z-order.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- geometry -----------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised: (0, 0) bottom-left, (1, 1) top-right of the content.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points: anchor point times content size.
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // When ignored, the node's origin (not its anchor) sits at its position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as one number only when both scales agree.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- colour and opacity -------------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // With cascade on, the node's displayed value is multiplied into its children's.
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // --- transforms ---------------------------------------------------------
    // Rotation, scale and translation in the plane (Mat4::isPlanar). Inline:
    // every visit of a moved subtree reads it.
    const Mat4& getNodeToParentTransform() const {
        if (transformDirty_) updateNodeToParentTransform();
        return transform_;
    }
    // Changes whenever the node-to-parent transform's inputs or the parent
    // change, and is never the same for two nodes: what was derived from a
    // chain of nodes holds while each has the version it had.
    uint64_t getTransformVersion() const { return transformVersion_; }
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- lifecycle ----------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks and removes the node's listeners, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ------------------------------------------------------------
    // Recomputes transforms, then (with a renderer) draws children below zero,
    // itself, and the rest. Invisible nodes are skipped with their subtree.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Issues the node's render commands; nothing for a plain node.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // The world transform computed by the last visit.
    const Mat4& getModelViewTransform() const { return modelViewTransform_; }
    // Draw order for touch dispatch: every visit hands out increasing numbers
    // in drawing order (children below zero, the node, the rest), so a higher
    // index means drawn later, i.e. on top. The director restarts the count
    // before it visits the running scene. Nodes the last visit skipped
    // (invisible subtrees, nodes off the scene) keep an older, smaller index;
    // 0 means never visited.
    uint64_t getEventPriorityIndex() const { return eventPriorityIndex_; }
    static void resetEventPriorityIndex();

    // --- scheduling ---------------------------------------------------------
    // update(dt) each frame; lower priorities run first, ties in order of scheduling.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // repeat counts the extra runs after the first (the engine's convention).
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions ------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Holds this node's actions, scheduled callbacks and listeners; children run on.
    virtual void pause();
    virtual void resume();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    // The steps of a visit, for kinds whose visit takes a shorter way.
    // Recomputes the model-view when the node or an ancestor moved, and
    // returns the flags its children are visited with.
    uint32_t visitTransform(const Mat4& parentTransform, uint32_t parentFlags) {
        uint32_t flags = parentFlags & ~uint32_t(VISIT_PLANAR_TRANSFORM);
        if (transformUpdated_ || transformDirty_) flags |= VISIT_TRANSFORM_DIRTY;
        if (flags & VISIT_TRANSFORM_DIRTY) {
            const bool planar = (parentFlags & VISIT_PLANAR_TRANSFORM) || parentTransform.isPlanar();
            modelViewTransform_ = parentTransform.timesPlanar(getNodeToParentTransform(), planar);
            if (planar) flags |= VISIT_PLANAR_TRANSFORM;
        }
        transformUpdated_ = false;
        return flags;
    }
    // Gives the node the next number in drawing order.
    void takeEventPriorityIndex() { eventPriorityIndex_ = nextEventPriorityIndex_++; }
    // Visits the children from that index on. Indices, not iterators: a draw may add children.
    void visitChildrenFrom(std::size_t first, Renderer* renderer, uint32_t flags) {
        for (std::size_t i = first; i < children_.size(); ++i) children_[i]->visit(renderer, modelViewTransform_, flags);
    }
    void updateNodeToParentTransform() const;
    void sortChildren();
    void markTransformDirty() {
        transformDirty_ = true;
        transformUpdated_ = true;
        transformVersion_ = nextTransformVersion();
    }
    static uint64_t nextTransformVersion() {
        static uint64_t last = 0;
        return ++last;
    }
    // Window-sized, centred anchor, placed by its origin: scenes and layers.
    void fillWindow();
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    // What every visit reads and writes comes first, on the object's first
    // cache lines: a frame visits thousands of nodes.
    RefVector<Node> children_;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;
    bool visible_ = true;
    bool reorderChildDirty_ = false;
    mutable bool transformDirty_ = true;
    // Set with transformDirty_ but cleared only by visit(), so a transform
    // recomputed by a query between visits still reaches the children.
    bool transformUpdated_ = true;
    uint64_t eventPriorityIndex_ = 0;
    mutable Mat4 transform_;
    Mat4 modelViewTransform_;

    Node* parent_ = nullptr;
    unsigned orderOfArrival_ = 0;
    std::string name_;
    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;

    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColorEnabled_ = false;
    bool cascadeOpacityEnabled_ = false;

    // A number no other state of any node had: new with each change of what
    // the node-to-parent transform is made of or of the parent.
    uint64_t transformVersion_ = nextTransformVersion();

    bool running_ = false;
    bool transitionFinished_ = false;

private:
    static inline uint64_t nextEventPriorityIndex_ = 1;
};

} // namespace engine
