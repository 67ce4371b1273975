#include "actors/BeetleFishAsset.h"

void BeetleFishAsset::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (!on) mouthOpened_ = attackStarted_ = false;
}

void BeetleFishAsset::openMouth() {
    if (wasDied() || isMagnetize()) return;
    mouthOpened_ = attackStarted_ = true;
    playFromStart(getMainSprite(), "open");
}

void BeetleFishAsset::closeMouth() {
    mouthOpened_ = false;
    playFromStart(getMainSprite(), "close");
}
