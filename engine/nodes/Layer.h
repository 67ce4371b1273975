#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// A full-window container for one part of a screen (play field, HUD,
// overlay); like a scene it is placed by its origin.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace engine
