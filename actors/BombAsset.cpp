/*
 * Ties the mine's lights to its state. initWithName collects them once, after initMainSprite has
 * found the sprite they hang under; setActive and preBust then only walk that list, so a light
 * added to the sprite later would not be switched.
 */
#include "actors/BombAsset.h"


#include "engine/data/Array.h"

bool BombAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initMainSprite(name, assetFile, parent)) return false;
    const engine::Array* lights = getMainSprite()->getChildrenWithTags({"BombLight"}, true);
    for (std::size_t i = 0; i < lights->count(); ++i)
        if (auto* light = dynamic_cast<engine::Node*>(lights->objectAtIndex(i))) lights_.pushBack(light);
    setActive(false);
    return true;
}

void BombAsset::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    // Parking leaves the lights alone: the whole asset is hidden anyway.
    if (on)
        for (engine::Node* light : lights_) light->setVisible(true);
}

void BombAsset::preBust() {
    MainSpriteEnemy::preBust();
    for (engine::Node* light : lights_) light->setVisible(false);
}
