/*
 * Sizes a scene to the window; the physics variant runs init() first and adds a world only if that
 * succeeds.
 */
#include "engine/nodes/Scene.h"

namespace engine {

Scene* Scene::create() { return createWith(&Scene::init); }

Scene* Scene::createWithPhysics() { return createWith(&Scene::initWithPhysics); }

bool Scene::initWithPhysics() {
    if (!init()) return false;
    physicsWorld_ = std::make_unique<PhysicsWorld>();
    return true;
}

bool Scene::init() {
    if (!Node::init()) return false;
    fillWindow();
    return true;
}

} // namespace engine
