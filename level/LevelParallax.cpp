/*
 * Builds a parallax node from a level dictionary and moves its layers by how far the followed
 * point has gone since it was first recorded. Each visit advances the animation, then places the
 * layers, then lets the engine draw, so a frame shows the layers where that frame's point puts
 * them. The followed node is looked up on demand and then held.
 */
#include "level/LevelParallax.h"

#include "level/LevelCamera.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelParallaxLayer.h"
#include "level/LevelScene.h"

LevelParallax* LevelParallax::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelParallax>(&LevelParallax::initWithDictionary, dictionary, parent);
}

LevelParallax::LevelParallax() : followedNode_(*this) {}

bool LevelParallax::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !dictionary || !parent) return false;
    parent->addChild(this);
    loadGenericInfoFromDictionary(dictionary);
    loadTransformationInfoFromDictionary(dictionary);
    loadChildrenFromDictionary(dictionary);
    // Only the uuid is kept here; the search waits for followedNode(), as the node may be loaded
    // after this one.
    if (dictionary->hasKey("followedNodeUUID")) followedNodeUUID_ = dictionary->stringForKey("followedNodeUUID");
    createAnimationsFromDictionary(dictionary);
    return true;
}

engine::Node* LevelParallax::followedNode() {
    engine::Node* node = followedNode_.get();
    if (node || followedNodeUUID_.empty()) return node;
    LevelScene* scene = LevelScene::levelSceneOf(this);
    const LevelNodeProtocol* world = scene ? LevelGetNodeProtocol(scene->getGameWorldNode()) : nullptr;
    node = world ? world->getChildNodeWithUUID(followedNodeUUID_) : nullptr;
    if (node) {
        followedNode_.hold(node);
        // An empty uuid ends the search for good: if the held node is later gone, the parallax
        // falls back to its own position.
        followedNodeUUID_.clear();
    }
    return followedNode_.get();
}

void LevelParallax::followNode(engine::Node* node) { followedNode_.hold(node); }

void LevelParallax::transformLayerPositions() {
    LevelScene* scene = LevelScene::levelSceneOf(this);
    engine::Node* world = scene ? scene->getGameWorldNode() : nullptr;
    if (!world) return;
    // The followed point is measured with the world at its own size, so that
    // zooming moves no layer.
    const float savedScale = world->getScale();
    world->setScale(1.0f);

    engine::Vec2 point = getPosition();
    engine::Node* followed = followedNode();
    auto* camera = dynamic_cast<LevelCamera*>(followed);
    if (followed) {
        // Leaves before anything is recorded, so the starting point is not taken from a camera
        // that has yet to be visited.
        if (camera && !camera->wasVisitedOnce()) {
            world->setScale(savedScale);
            return;
        }
        engine::Vec2 inWorld;
        if (camera) {
            // The zoom goes to 1 along with the world's scale, and both get the saved scale back
            // at the end. The point is the middle of the design area, (240, 160) for 480 x 320,
            // taken into the world's space.
            camera->setZoomValue(1.0f);
            const engine::Size design = scene->getDesignResolutionSize();
            inWorld = engine::Vec2(design.width * 0.5f, design.height * 0.5f);
        } else {
            inWorld = followed->convertToWorldSpaceAR(engine::Vec2());
        }
        point = world->convertToNodeSpaceAR(inWorld);
    }

    // A zero vector stands for "not recorded yet", so a point at the origin is taken again on the
    // next update.
    if (initialPosition_ == engine::Vec2()) initialPosition_ = point;
    if (point != lastPosition_) {
        const engine::Vec2 delta = initialPosition_ - point;
        for (engine::Node* child : getChildren()) {
            if (auto* layer = dynamic_cast<LevelParallaxLayer*>(child)) {
                const engine::Vec2 start = layer->getInitialPosition();
                // Always worked out from the layer's start, so no error builds up over frames.
                // With a start of 20, a ratio of 0.5 and a point gone from 100 to 150, delta is
                // -50 and the layer lands on 45.
                layer->setPosition(engine::Vec2(start.x - delta.x * layer->getRatioX(),
                                                start.y - delta.y * layer->getRatioY()));
            }
        }
    }
    lastPosition_ = point;
    world->setScale(savedScale);
    if (camera) camera->setZoomValue(savedScale);
}

void LevelParallax::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    visitActiveAnimation();
    transformLayerPositions();
    // Without a renderer the animation and the layers have still been updated.
    if (renderer) engine::Node::visit(renderer, parentTransform, parentFlags);
}
