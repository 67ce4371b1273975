#include "overlays/GameHudLayer.h"

GameHudLayer* GameHudLayer::create() { return engine::createWith(&GameHudLayer::init); }

GameHudLayer::~GameHudLayer() = default;

bool GameHudLayer::init() { return engine::Layer::init(); }

bool GameHudLayer::touchesBegan(const std::vector<engine::Touch*>&, engine::Event*) { return false; }
bool GameHudLayer::touchesEnd(const std::vector<engine::Touch*>&, engine::Event*) { return false; }

void GameHudLayer::progressAirVolumeToPercent(float, bool) {}
void GameHudLayer::progressBatteryToPercent(float, bool) {}
void GameHudLayer::progressSpeedToPercent(float) {}
void GameHudLayer::progressMagnetPowerToPercent(float) {}
void GameHudLayer::progressShieldPowerToPercent(float) {}
void GameHudLayer::progressTurboPowerToPercent(float) {}
void GameHudLayer::progressDoubleCoinsPowerToPercent(float) {}
void GameHudLayer::progress4xCoinsPowerToPercent(float) {}
void GameHudLayer::progressBulletPowerToPercent(float) {}
void GameHudLayer::progressPropellerCarPowerToPercent(float) {}
void GameHudLayer::progressElephantCarPowerToPercent(float) {}
void GameHudLayer::progressChickenCarPowerToPercent(float) {}
void GameHudLayer::startPowerupHintAnimation(const PowerupAssetType&, const engine::Vec2&) {}
void GameHudLayer::hidePowerUpHint(const PowerupAssetType&) {}
void GameHudLayer::startBulletPowerUp() {}
void GameHudLayer::stopBulletPowerUp() {}
void GameHudLayer::hideShootButtons() {}
void GameHudLayer::showShootButtons() {}
void GameHudLayer::setSpeed(int) {}
void GameHudLayer::setDistance(int) {}
void GameHudLayer::setBulletQuantity(int) {}
void GameHudLayer::addCoinsCount(int amount) {
    coins_ += amount;
    updateCoinsLabel();
}
void GameHudLayer::updateCoinsLabel() {}
void GameHudLayer::resetCoins() {
    coins_ = 0;
    updateCoinsLabel();
}
void GameHudLayer::showAirBallonWarning() {}
void GameHudLayer::showBatteryBallonWarning() {}
void GameHudLayer::hideAirBallonWarning() {}
void GameHudLayer::hideBatteryBallonWarning() {}
