#pragma once

#include "engine/nodes/Node.h"
#include "engine/nodes/PhysicsWorld.h"

#include <memory>

#include <string>

namespace engine {

// The root of a displayed tree. It fills the director's window size and is
// placed by its origin, so children use window coordinates directly.
class Scene : public Node {
public:
    static Scene* create();
    // A scene with its physics world.
    static Scene* createWithPhysics();
    bool init() override;
    virtual bool initWithPhysics();
    // Null unless the scene was made with physics.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

    // The name the run's trace records when this scene starts running; game
    // scenes override it to name themselves.
    virtual std::string getTraceName() const { return "Scene"; }

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

} // namespace engine
