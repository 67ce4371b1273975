/*
 * Remembers whether the flower has fired until it is switched off, and parks it on a counted hit
 * once the base has produced the result.
 */
#include "actors/FlowerFishAsset.h"

#include "app/SoundManager.h"

void FlowerFishAsset::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (!on) animated_ = false;
}

int FlowerFishAsset::explosionChild(LevelSprite* part) {
    const int exploded = MainSpriteEnemy::explosionChild(part);
    // An unfired flower that is hit never fires.
    if (exploded) setActive(false);
    return exploded;
}

void FlowerFishAsset::startAnimate() {
    SoundManager::getInstance()->playFlowerShotSound();
    animated_ = true;
}
