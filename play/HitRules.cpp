/*
 * Stateless arithmetic: every result depends on the arguments alone, so the functions may be
 * called in any order.
 */
#include "play/HitRules.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFloorAfterHit = 100.0f;
constexpr float kGamePi = 3.14f;
} // namespace

float volumeAfterHit(float before, float loss, bool endless) {
    float after = before - loss;
    if (endless) return after;
    // The inner min keeps the floor from lifting a low value. A loss of 50 takes 120 to max(70,
    // 100) = 100, while 80 gives max(30, 80) and stays 80.
    return std::max(after, std::min(kFloorAfterHit, before));
}

int coinsPerPickup(bool doubleCoins, bool fourfoldCoins) {
    if (doubleCoins) return 2;
    if (fourfoldCoins) return 4;
    return 1;
}

engine::Vec2 shieldPushDirection(const engine::Vec2& contactPoint, const engine::Vec2& carPosition,
                                 float enemyRotationDegrees) {
    engine::Vec2 offset = contactPoint - carPosition;
    // A zero offset has no direction; normalising it would give NaN, which
    // would then reach the part's position and its body.
    engine::Vec2 d = offset.length() > 0.0f ? offset.normalized() : engine::Vec2(1.0f, 0.0f);
    float a = enemyRotationDegrees * kGamePi / 180.0f;
    // A plain rotation keeps the length, so the unit vector d comes out about one unit long.
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

std::string electricDeathLabel(int stage, int level, int positionOnGame) {
    return "ST" + std::to_string(stage) + "-LV" + std::to_string(level) + "-" + std::to_string(positionOnGame);
}
