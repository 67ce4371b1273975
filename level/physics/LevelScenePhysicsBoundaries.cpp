// The level scene's physics boundaries: four edges around a screen-keyed rectangle.
#include "level/LevelScene.h"

#include "level/LevelDictionary.h"
#include "level/LevelNode.h"
#include "level/physics/LevelBodyShape.h"

// Without a usable "physicsBoundaries" rectangle the scene simply gets no edges. Origin and size
// are fractions of the design resolution, and designOffset_ shifts the result.
void LevelScene::loadPhysicsBoundaries(const LevelDictionary& root) {
    engine::Rect r;
    if (!screenKeyedRect(root, "physicsBoundaries", r)) return;
    const engine::Size design = designResolutionSize_;
    const float minX = r.origin.x * design.width + designOffset_.x;
    const float maxX = minX + r.size.width * design.width;
    // The file measures y downward from the top while the scene's y grows upward, so minY is the
    // upper edge and maxY the lower. With a design height of 600, no offset, y 0.25 and height
    // 0.5, minY is 450 and maxY 150.
    const float minY = design.height - r.origin.y * design.height + designOffset_.y;
    const float maxY = minY - r.size.height * design.height;
    createPhysicsBoundarySectionFrom(engine::Vec2(minX, minY), engine::Vec2(maxX, minY), "LevelPhysicsTopBoundary");
    createPhysicsBoundarySectionFrom(engine::Vec2(maxX, minY), engine::Vec2(maxX, maxY), "LevelPhysicsRightBoundary");
    createPhysicsBoundarySectionFrom(engine::Vec2(maxX, maxY), engine::Vec2(minX, maxY), "LevelPhysicsBottomBoundary");
    createPhysicsBoundarySectionFrom(engine::Vec2(minX, maxY), engine::Vec2(minX, minY), "LevelPhysicsLeftBoundary");
}

void LevelScene::createPhysicsBoundarySectionFrom(const engine::Vec2& from, const engine::Vec2& to,
                                                  const std::string& name) {
    LevelNode* node = LevelNode::createWithName(name);
    if (!node) return;
    // Created by the first edge that needs it; later edges join the same array.
    if (!physicsBoundaries_) physicsBoundaries_ = engine::Array::create();
    if (LevelBodyShape* edge = LevelBodyShape::createWithName(name, from, to, node, this))
        physicsBoundaries_->addObject(edge);
    // The node joins the game world even when no edge shape came back for it.
    getGameWorldNode()->addChild(node);
}
