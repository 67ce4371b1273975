#include "play/SubmarineLayer.h"

bool GameplayLayer::startAcceleration() { return false; }

bool GameplayLayer::startMagnet() { return false; }

bool GameplayLayer::startShield() { return false; }

bool GameplayLayer::startDoubleCoins() { return false; }

bool GameplayLayer::startBulletPowerup() { return false; }

bool GameplayLayer::start4xPowerup() { return false; }

void GameplayLayer::shouldStopTurboAcceleration() {}

void GameplayLayer::didStopTurboAcceleration() {}

void GameplayLayer::didStopMagnet() {}

void GameplayLayer::didStopShield() {}

void GameplayLayer::didStopDoubleCoins() {}

void GameplayLayer::didStopBulletsPowerup() {}

void GameplayLayer::didStop4xPowerup() {}

void GameplayLayer::updateTurboProgress(float /*percent*/) {}

void GameplayLayer::updateMagnetProgress(float /*percent*/) {}

void GameplayLayer::updateShieldProgress(float /*percent*/) {}

void GameplayLayer::updateDoubleCoinsProgress(float /*percent*/) {}

void GameplayLayer::updateBulletProgress(float /*percent*/) {}

void GameplayLayer::update4xCoinsProgress(float /*percent*/) {}

void SubmarineLayer::updatePowerUps(float /*dt*/) {}
