#pragma once

#include "level/LevelNodeProtocol.h"
#include "level/physics/LevelContactQueue.h"

#include "engine/nodes/Node.h"

#include <memory>

class LevelBox2dWorld;
class LevelDictionary;
class LevelScene;
class b2World;

// The playfield: the level's moving nodes are its descendants, and it owns
// the level's Box2D world. While its scene loads, its position and
// single-factor scale stay put; after that they belong to the camera.
class LevelGameWorldNode : public engine::Node, public LevelNodeProtocol {
public:
    static LevelGameWorldNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    static bool isLevelGameWorldNode(const engine::Node* node);

    LevelGameWorldNode();
    ~LevelGameWorldNode() override;

    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isGameWorldNode() const override { return true; }

    // Made on first use with gravity (0, 0), sleeping allowed and continuous
    // physics, remembering the scene the node is in at that moment.
    b2World* getBox2dWorld();
    // Metres per second squared.
    engine::Vec2 getGravity();
    void setGravity(const engine::Vec2& gravity);

    // Stepping settings; each applies from the next frame's step.
    void setBox2dFixedTimeStep(float seconds) { fixedTimeStep_ = seconds; }
    void setBox2dMinimumTimeStep(float seconds) { minimumTimeStep_ = seconds; }
    void setBox2dVelocityIterations(int iterations) { velocityIterations_ = iterations; }
    void setBox2dPositionIterations(int iterations) { positionIterations_ = iterations; }
    void setBox2dMaxSteps(int steps) { maxSteps_ = steps; }
    float getBox2dFixedTimeStep() const { return fixedTimeStep_; }
    float getBox2dMinimumTimeStep() const { return minimumTimeStep_; }
    int getBox2dVelocityIterations() const { return velocityIterations_; }
    int getBox2dPositionIterations() const { return positionIterations_; }
    int getBox2dMaxSteps() const { return maxSteps_; }

    // One frame of physics: sub-steps of the fixed step (a remainder under
    // the minimum step joins the last one), at most the maximum number of
    // them, the rest of the frame dropped; the contacts of each sub-step
    // reach the scene after it. Forces are cleared once, after the frame.
    void step(float dt);
    // Hands the queued begin records, then the end records, to the scene's hooks.
    void afterStep(float dt);
    void update(float dt) override;
    // Starts stepping each frame.
    void onEnter() override;

    // A new record at the end of the begin or end queue, filled in place by the caller.
    LevelContactInfo& scheduleDidBeginContact() { return beginContacts_.schedule(); }
    LevelContactInfo& scheduleDidEndContact() { return endContacts_.schedule(); }
    // Drops every queued record naming the node, so none outlives it.
    void removeScheduledContactsWithNode(const engine::Node* node);

    using engine::Node::setPosition;
    // Both do nothing while the scene loads its level file.
    void setPosition(const engine::Vec2& position) override;
    void setScale(float scale) override;
    using engine::Node::setScale;

private:
    bool isSceneLoading() const;
    // Every node whose body or joint lives in the world, in the tree or not,
    // learns that the world takes them along; then children and world go.
    void tearDownWorld();

    std::unique_ptr<LevelBox2dWorld> world_;
    float fixedTimeStep_ = 1.0f / 120.0f;
    float minimumTimeStep_ = 1.0f / 600.0f;
    int velocityIterations_ = 8;
    int positionIterations_ = 8;
    int maxSteps_ = 2;
    LevelContactQueue beginContacts_;
    LevelContactQueue endContacts_;
};
