/*
 * Redraws a world's shapes and joints on demand through a debug drawer that the node owns and
 * lends to the world for one pass.
 */
#include "level/physics/LevelBox2dDebugDrawNode.h"

#include "level/LevelCreation.h"
#include "level/LevelScene.h"

LevelBox2dDebugDrawNode* LevelBox2dDebugDrawNode::create() {
    return levelCreate<LevelBox2dDebugDrawNode>(&LevelBox2dDebugDrawNode::init);
}

LevelBox2dDebug* LevelBox2dDebugDrawNode::getDebug() {
    if (!debug_) debug_ = std::make_unique<LevelBox2dDebug>(LevelScene::kPtm, this);
    return debug_.get();
}

void LevelBox2dDebugDrawNode::redrawWorld(b2World* world) {
    // Clearing comes before the null check, so a null world leaves the node empty.
    clear();
    if (!world) return;
    LevelBox2dDebug* debug = getDebug();
    debug->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    world->SetDebugDraw(debug);
    world->DebugDraw();
    // The drawer dies with this node, so the world must not keep its pointer.
    world->SetDebugDraw(nullptr);
}
