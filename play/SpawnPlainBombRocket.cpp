#include "play/SpawnPlainBombRocket.h"

#include "actors/GreenFishAsset.h"

#include <cmath>

namespace spawn {

namespace {

// The green fish glows when it passes within this box around the car.
constexpr float kGlowReach = 200.0f;

} // namespace

void updateGreenFishes(const SpawnKind<GreenFishAsset>& kind, Lanes lanes, const SpawnFrame& frame) {
    updateLaneKind(
        kind, lanes, frame,
        [](GreenFishAsset* fish) {
            LevelSprite* sprite = fish->getFishSprite();
            if (LevelAnimation* swimming = sprite->getAnimationWithName("Swimming"))
                sprite->setActiveAnimation(swimming);
        },
        [&frame](GreenFishAsset* fish) {
            if (fish->isGlowedUp() || fish->wasDied()) return;
            if (std::fabs(fish->getPositionX() - frame.carPosition.x) < kGlowReach &&
                std::fabs(fish->getPositionY() - frame.carPosition.y) < kGlowReach)
                fish->glowUp();
        });
}

} // namespace spawn
