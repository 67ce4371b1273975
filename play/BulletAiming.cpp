/*
 * Chooses targets for homing shots and does the steering arithmetic. Both searches run through
 * forEachValidTarget, which filters the parts and hands each remaining one with its world position
 * to a visitor. Nothing here marks a part as targeted, so a caller has to do that itself to keep a
 * second shot off it.
 */
#include "play/BulletAiming.h"

#include "actors/ObstacleAsset.h"
#include "level/LevelSprite.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {
constexpr float kTurnRate = 15.0f;
constexpr float kOffScreenMargin = 20.0f;

// The visitor returns true to go on and false to end the whole search, not just the current
// enemy's parts.
template <class Visit>
void forEachValidTarget(const engine::RefVector<ObstacleAsset>& enemies, float minWorldX, Visit visit) {
    for (ObstacleAsset* enemy : enemies) {
        // isValidTarget tests this again; asking here first saves fetching the parts of an
        // inactive enemy.
        if (!enemy->isActive()) continue;
        for (LevelSprite* part : enemy->getTargets()) {
            if (!isValidTarget(*enemy, *part)) continue;
            engine::Vec2 w = targetWorldPosition(*part);
            if (w.x < minWorldX) continue;
            if (!visit(part, w)) return;
        }
    }
}
} // namespace

bool isValidTarget(const ObstacleAsset& enemy, const LevelSprite& part) {
    const b2Body* body = part.getBox2dBody();
    return enemy.isActive() && part.isVisible() && !part.wasTargeted() && body && body->IsEnabled();
}

engine::Vec2 targetWorldPosition(const LevelSprite& part) {
    // A node's position is relative to its parent; without a parent it is taken as the world
    // position.
    const engine::Node* parent = part.getParent();
    return parent ? parent->convertToWorldSpace(part.getPosition()) : part.getPosition();
}

LevelSprite* nearestTarget(const engine::RefVector<ObstacleAsset>& enemies, const engine::Vec2& from,
                           float minWorldX) {
    double best = 2147483648.0;
    LevelSprite* chosen = nullptr;
    forEachValidTarget(enemies, minWorldX, [&](LevelSprite* part, const engine::Vec2& w) {
        // Halving dx favours parts ahead over parts above or below: one 100 away horizontally
        // measures 50 and beats one 60 straight up.
        double dx = (w.x - from.x) / 2.0;
        double dy = w.y - from.y;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            chosen = part;
        }
        return true;
    });
    return chosen;
}

bool hasTargetAhead(const engine::RefVector<ObstacleAsset>& enemies, float minWorldX) {
    bool found = false;
    forEachValidTarget(enemies, minWorldX, [&](LevelSprite*, const engine::Vec2&) {
        found = true;
        return false;
    });
    return found;
}

engine::Vec2 steerToward(const engine::Vec2& direction, const engine::Vec2& position, const engine::Vec2& target,
                         float dt) {
    engine::Vec2 unit = (target - position).normalized();
    // Moves the direction by a fraction dt * 15 of the gap. At dt = 1/60 that is a quarter, so (1,
    // 0) with a target straight up becomes (0.75, 0.25). The result is not normalised, so its
    // length varies during a turn.
    return direction - (direction - unit) * (dt * kTurnRate);
}

bool isOffScreen(const engine::Vec2& position, const engine::Size& visibleSize) {
    return position.x > visibleSize.width + kOffScreenMargin || position.x < -kOffScreenMargin ||
           position.y < -kOffScreenMargin || position.y > visibleSize.height + kOffScreenMargin;
}
