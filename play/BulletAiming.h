#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

class ObstacleAsset;
class LevelSprite;

// How homing shots pick and chase an enemy part.

// A part a homing shot may pick: its enemy in play, itself visible, not
// picked by another shot, its body on.
bool isValidTarget(const ObstacleAsset& enemy, const LevelSprite& part);

// The part's position in world space.
engine::Vec2 targetWorldPosition(const LevelSprite& part);

// The valid part at world x >= minWorldX nearest to `from`, horizontal
// distance at half weight; the first one met wins ties; null when none.
LevelSprite* nearestTarget(const engine::RefVector<ObstacleAsset>& enemies, const engine::Vec2& from,
                           float minWorldX);

// Whether any valid part stands at world x >= minWorldX.
bool hasTargetAhead(const engine::RefVector<ObstacleAsset>& enemies, float minWorldX);

// A homing shot's new direction after dt: it turns toward the unit vector
// to the target at 15 per second.
engine::Vec2 steerToward(const engine::Vec2& direction, const engine::Vec2& position, const engine::Vec2& target,
                         float dt);

// Beyond the visible area by more than 20 points.
bool isOffScreen(const engine::Vec2& position, const engine::Size& visibleSize);
