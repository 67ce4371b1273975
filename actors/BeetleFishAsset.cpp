/*
 * Keeps the beetle's mouth state: mouthOpened_ follows each opening and closing, while
 * attackStarted_ outlasts closeMouth() and is cleared only by parking.
 */
#include "actors/BeetleFishAsset.h"

#include "actors/ActorParts.h"

void BeetleFishAsset::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (!on) mouthOpened_ = attackStarted_ = false;
}

void BeetleFishAsset::openMouth() {
    if (wasDied() || isMagnetize()) return;
    mouthOpened_ = attackStarted_ = true;
    playPartAnimation(getMainSprite(), "open");
}

void BeetleFishAsset::closeMouth() {
    mouthOpened_ = false;
    playPartAnimation(getMainSprite(), "close");
}
