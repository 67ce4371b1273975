#include "actors/GreenFishAsset.h"

#include "app/SoundManager.h"
#include "level/animation/LevelAnimation.h"

void GreenFishAsset::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (!on) glowedUp_ = false;
}

void GreenFishAsset::glowUp() {
    if (isMagnetize()) return;
    SoundManager::getInstance()->playGreenFishBlowSound();
    glowedUp_ = true;
    playFromStart(getFishSprite(), "GlowUp");
}
