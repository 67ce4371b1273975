/*
 * Builds plain level nodes, either from a name alone or from a dictionary under a parent; a null
 * dictionary or parent fails before anything is attached.
 */
#include "level/LevelNode.h"

#include "level/LevelDictionary.h"
#include "level/LevelCreation.h"
#include "level/LevelScene.h"

LevelNode* LevelNode::createWithName(const std::string& name) {
    return levelCreate<LevelNode>(&LevelNode::initWithName, name);
}

LevelNode* LevelNode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelNode>(&LevelNode::initWithDictionary, dictionary, parent);
}

bool LevelNode::initWithName(const std::string& name) {
    if (!init()) return false;
    setName(name);
    return true;
}

bool LevelNode::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !dictionary || !parent) return false;
    loadGenericInfoFromDictionary(dictionary);
    // Must come before the placement is loaded: positionForNode needs the parent and the scene
    // above it, and answers the zero point without them.
    parent->addChild(this);
    loadPlacementBodyChildrenAndAnimations(dictionary, LevelScene::levelSceneOf(parent));
    return true;
}
