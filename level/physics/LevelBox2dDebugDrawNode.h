#pragma once

#include "level/physics/LevelBox2dDebug.h"

#include "engine/effects/DrawNode.h"

#include <memory>

// A draw node that shows a Box2D world's shapes, for inspection; place it in
// the game world node's space (bodies are placed there).
class LevelBox2dDebugDrawNode : public engine::DrawNode {
public:
    static LevelBox2dDebugDrawNode* create();

    // Made on first use, with 32 points per metre, drawing into this node.
    LevelBox2dDebug* getDebug();
    // Replaces what the node shows with the world's shapes and joints as
    // they are now.
    void redrawWorld(b2World* world);

    LevelBox2dDebugDrawNode() = default;

private:
    std::unique_ptr<LevelBox2dDebug> debug_;
};
