/*
 * Sets up the playfield node, creates its physics world on demand and guards its transform during
 * loading. Initialisation attaches the node to its parent before reading the dictionary, so the
 * scene can already be found from it while its children load. Gravity calls go through
 * getBox2dWorld and therefore create the world if there is none yet.
 */
#include "level/LevelGameWorldNode.h"

#include "level/LevelBox2dWorld.h"
#include "level/LevelCast.h"
#include "level/LevelDictionary.h"
#include "level/LevelCreation.h"
#include "level/LevelScene.h"
#include "level/physics/LevelJointDestructionListener.h"

LevelGameWorldNode* LevelGameWorldNode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelGameWorldNode>(&LevelGameWorldNode::initWithDictionary, dictionary, parent);
}

bool LevelGameWorldNode::isLevelGameWorldNode(const engine::Node* node) {
    return levelCast<const LevelGameWorldNode>(node) != nullptr;
}

LevelGameWorldNode::LevelGameWorldNode() = default;

LevelGameWorldNode::~LevelGameWorldNode() {
    // Joint nodes anywhere (also outside this subtree, or detached) forget
    // their joints before the world takes them.
    if (world_) LevelJointDestructionListener::releaseJointOwners(*world_);
    tearDownWorld();
}

bool LevelGameWorldNode::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    // Both checks come before addChild, so a refused node is never attached and levelCreate can
    // delete it.
    if (!init() || !parent) return false;
    parent->addChild(this);
    loadGenericInfoFromDictionary(dictionary);
    // Outside loading, this puts back to the origin any position the generic information has set.
    setPosition(engine::Vec2());
    loadChildrenFromDictionary(dictionary);
    return true;
}

b2World* LevelGameWorldNode::getBox2dWorld() {
    if (!world_) {
        // The scene is looked up only here, so the first call should come once the node is in its
        // scene's tree.
        world_ = std::make_unique<LevelBox2dWorld>(b2Vec2(0.0f, 0.0f), LevelScene::levelSceneOf(this), this);
        world_->SetAllowSleeping(true);
        world_->SetContinuousPhysics(true);
        // Forces are cleared once per frame, after all of its sub-steps.
        world_->SetAutoClearForces(false);
    }
    return world_.get();
}

engine::Vec2 LevelGameWorldNode::getGravity() {
    const b2Vec2 gravity = getBox2dWorld()->GetGravity();
    return {gravity.x, gravity.y};
}

void LevelGameWorldNode::setGravity(const engine::Vec2& gravity) {
    getBox2dWorld()->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void LevelGameWorldNode::setPosition(const engine::Vec2& position) {
    if (!isSceneLoading()) engine::Node::setPosition(position);
}

void LevelGameWorldNode::setScale(float scale) {
    if (!isSceneLoading()) engine::Node::setScale(scale);
}

bool LevelGameWorldNode::isSceneLoading() const {
    const LevelScene* scene = LevelScene::levelSceneOf(this);
    // Without a level scene above it the node counts as not loading, so its setters work normally.
    return scene && scene->isLoadingInProgress();
}
