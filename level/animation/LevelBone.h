#pragma once

#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <string>
#include <vector>

class LevelBone;
class LevelBoneNodes;
class LevelDictionary;

// A bone's hold on one sprite of its skeleton's bone-nodes container: the
// sprite keeps the offset and angle it had to the bone when the connection
// was first resolved.
class LevelBoneConnection : public engine::Ref {
public:
    static LevelBoneConnection* createWithDictionary(LevelDictionary* dictionary, LevelBone* bone);
    // "angleDelta", "positionDelta" and "nodeName" (when present); always
    // succeeds.
    virtual bool intWithDictionary(LevelDictionary* dictionary, LevelBone* bone);

    // The named sprite of the skeleton's container, found on first need
    // (the deltas are then measured anew); null while it is not there.
    engine::Node* getConnectedNode();
    // The connected node's angle and anchor position relative to the bone,
    // as they are now.
    void updateDeltas();

    float angleDelta() const { return angleDelta_; }
    engine::Vec2 positionDelta() const { return positionDelta_; }
    const std::string& nodeName() const { return nodeName_; }

    LevelBoneConnection() = default;

private:
    LevelBone* bone_ = nullptr;
    float angleDelta_ = 0.0f;
    engine::Vec2 positionDelta_;
    std::string nodeName_;
    // Kept alive: a sprite the game removes from the skeleton is then moved
    // harmlessly rather than reached after it is freed.
    engine::RefPtr<engine::Node> connectedNode_;
};

// A bone of a skeleton. Moving or turning it moves the sprites connected to
// it and to every bone below it.
class LevelBone : public engine::Node, public LevelNodeProtocol, public LevelNodeAnimationProtocol {
public:
    static LevelBone* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    static bool isLevelBone(const engine::Node* node);

    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isBone() const override { return true; }

    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void setRotation(float degrees) override;
    // Advances the bone's animation, then the engine's visit.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    // A bone whose parent is no bone.
    bool isRoot() const;
    LevelBone* getRootBone();
    // The first bone-nodes container below the root bone; null when none.
    LevelBoneNodes* getRootBoneNodes();
    // A rigid bone follows key-frame rotations only, never positions.
    bool getIsRigid() const { return rigid_; }
    // Stored as the file gives them; nothing applies them.
    float getMaxAngle() const { return maxAngle_; }
    float getMinAngle() const { return minAngle_; }
    const std::vector<engine::RefPtr<LevelBoneConnection>>& getConnections() const { return connections_; }

    // Places this bone's connected sprites, then those of the bones below.
    void transformConnectedSprites();

    LevelBone() = default;

private:
    float maxAngle_ = 0.0f;
    float minAngle_ = 0.0f;
    bool rigid_ = false;
    std::vector<engine::RefPtr<LevelBoneConnection>> connections_;
};
