#include "play/SubmarineLayer.h"

bool SubmarineLayer::shouldDisableContactBetweenNodes(engine::Node* /*nodeA*/, engine::Node* /*nodeB*/) { return true; }

void SubmarineLayer::didBeginContact(const LevelContactInfo& /*contact*/) {}

void SubmarineLayer::didEndContact(const LevelContactInfo& /*contact*/) {}

void SubmarineLayer::didBeginContactTo(LevelSprite* /*enemyPart*/, BulletAsset* /*bullet*/, const LevelContactInfo& /*contact*/) {}

void SubmarineLayer::didBeginContactTo(LevelSprite* /*enemyPart*/, const LevelContactInfo& /*contact*/) {}

void SubmarineLayer::shakeScreen(float /*amplitude*/) {}

bool SubmarineLayer::isBoat(LevelSprite* /*sprite*/) const { return false; }

bool SubmarineLayer::isCoin(LevelSprite* /*sprite*/) const { return false; }

bool SubmarineLayer::isPowerup(LevelSprite* /*sprite*/) const { return false; }

bool SubmarineLayer::isBullet(LevelSprite* /*sprite*/) const { return false; }

bool SubmarineLayer::isElectricityStick(LevelSprite* /*sprite*/) const { return false; }
