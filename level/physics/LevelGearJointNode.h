#pragma once

#include "level/physics/LevelJointNode.h"

#include <string>

// Couples two other joint nodes' revolute or prismatic joints by a ratio.
// It is made only once both of them hold their joints, so it must come
// after them in the level's late-loading order.
class LevelGearJointNode : public LevelJointNode {
public:
    static LevelGearJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isGearJointNode() const override { return true; }

    // Resolves both coupled joint nodes by uuid: below the parent when it is
    // a level node, else in the scene (with no second search).
    void findConnectedJoints();
    LevelJointsProtocol* getJointNodeA() const { return jointNodeA_; }
    LevelJointsProtocol* getJointNodeB() const { return jointNodeB_; }
    float getRatio() const { return ratio_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    // None while a coupled joint is missing; none, with a warning, for a
    // coupled joint Box2D cannot gear.
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;

private:
    std::string jointUUIDA_;
    std::string jointUUIDB_;
    LevelJointsProtocol* jointNodeA_ = nullptr;
    LevelJointsProtocol* jointNodeB_ = nullptr;
    float ratio_ = 0.0f;
};
