/*
 * Creates the sprite container under its parent and then loads its children, which bone
 * connections later look up by name.
 */
#include "level/animation/LevelBoneNodes.h"

#include "level/LevelCreation.h"

LevelBoneNodes* LevelBoneNodes::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelBoneNodes>(&LevelBoneNodes::initWithDictionary, dictionary, parent);
}

bool LevelBoneNodes::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    // Without a parent it fails before anything is attached.
    if (!init() || !parent) return false;
    loadGenericInfoFromDictionary(dictionary);
    parent->addChild(this);
    loadTransformationInfoFromDictionary(dictionary);
    loadChildrenFromDictionary(dictionary);
    return true;
}
