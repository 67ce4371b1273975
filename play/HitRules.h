#pragma once

#include "engine/base/Geometry.h"

#include <string>

// The arithmetic of the contact rules, apart from the nodes they touch.

// Air or battery after an enemy takes `loss` from `before`. Outside the
// endless run a hit is never lethal and never a gain: it leaves at least the
// smaller of 100 and what the car had.
float volumeAfterHit(float before, float loss, bool endless);

// Coins one pickup is worth: double coins win over fourfold ones.
int coinsPerPickup(bool doubleCoins, bool fourfoldCoins);

// The direction the shield throws a part: from the car to the contact,
// turned by the enemy's rotation (engine degrees, 3.14 for pi as the game
// always turned it). A contact at the car's own position throws along (1, 0).
engine::Vec2 shieldPushDirection(const engine::Vec2& contactPoint, const engine::Vec2& carPosition,
                                 float enemyRotationDegrees);

// The analytics label of an electric death, e.g. "ST2-LV6-340".
std::string electricDeathLabel(int stage, int level, int positionOnGame);
