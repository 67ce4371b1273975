/*
 * Builds the two fixed layers of a level, which share one loading routine and differ only in their
 * type, by which the scene finds them.
 */
#include "level/LevelRootLayerNode.h"

#include "level/LevelDictionary.h"
#include "level/LevelCreation.h"

bool LevelRootLayerNode::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !parent) return false;
    parent->addChild(this);
    loadGenericInfoFromDictionary(dictionary);
    // Set to the origin before the children load; the transform keys are never loaded here.
    setPosition(engine::Vec2());
    loadChildrenFromDictionary(dictionary);
    return true;
}

LevelBackUINode* LevelBackUINode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelBackUINode>(&LevelBackUINode::initWithDictionary, dictionary, parent);
}

bool LevelBackUINode::isLevelBackUINode(const engine::Node* node) {
    // A null node gives false, since a dynamic_cast of null is null.
    return dynamic_cast<const LevelBackUINode*>(node) != nullptr;
}

LevelUINode* LevelUINode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelUINode>(&LevelUINode::initWithDictionary, dictionary, parent);
}

bool LevelUINode::isLevelUINode(const engine::Node* node) { return dynamic_cast<const LevelUINode*>(node) != nullptr; }
