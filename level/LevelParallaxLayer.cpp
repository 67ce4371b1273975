/*
 * Builds a parallax layer from its dictionary: it joins the parent, loads its placement, ratios
 * and children, and then records where it stands.
 */
#include "level/LevelParallaxLayer.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"

LevelParallaxLayer* LevelParallaxLayer::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelParallaxLayer>(&LevelParallaxLayer::initWithDictionary, dictionary, parent);
}

bool LevelParallaxLayer::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !dictionary || !parent) return false;
    parent->addChild(this);
    loadGenericInfoFromDictionary(dictionary);
    loadTransformationInfoFromDictionary(dictionary);
    ratioX_ = dictionary->floatForKey("xRatio");
    ratioY_ = dictionary->floatForKey("yRatio");
    loadChildrenFromDictionary(dictionary);
    // Must follow the transform loading: LevelParallax measures each move from this position, not
    // from the layer's current one.
    initialPosition_ = getPosition();
    return true;
}
