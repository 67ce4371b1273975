#include "engine/nodes/Scene.h"

namespace engine {

Scene* Scene::create() { return createWith(&Scene::init); }

bool Scene::init() {
    if (!Node::init()) return false;
    fillWindow();
    return true;
}

} // namespace engine
