/*
 * Builds a plain level node: the factory hands initWithDictionary to levelCreate, and that init
 * adds nothing to LevelNode's own.
 */
#include "play/GameTopLayer.h"

#include "level/LevelCreation.h"

engine::Node* GameTopLayer::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<GameTopLayer>(&GameTopLayer::initWithDictionary, dictionary, parent);
}

bool GameTopLayer::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return LevelNode::initWithDictionary(dictionary, parent);
}
