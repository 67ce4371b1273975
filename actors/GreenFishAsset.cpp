/*
 * Marks the fish as glowed when it lights up, and clears the mark on switching off so a reused
 * fish can glow again.
 */
#include "actors/GreenFishAsset.h"

#include "actors/ActorParts.h"

#include "app/SoundManager.h"

void GreenFishAsset::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (!on) glowedUp_ = false;
}

void GreenFishAsset::glowUp() {
    if (isMagnetize()) return;
    SoundManager::getInstance()->playGreenFishBlowSound();
    glowedUp_ = true;
    playPartAnimation(getFishSprite(), "GlowUp");
}
