/*
 * Builds a window-sized node once the base initialisation has succeeded.
 */
#include "engine/nodes/Layer.h"

namespace engine {

Layer* Layer::create() { return createWith(&Layer::init); }

bool Layer::init() {
    if (!Node::init()) return false;
    fillWindow();
    return true;
}

} // namespace engine
