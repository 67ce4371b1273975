#include "overlays/GameOverMenu.h"

GameOverMenu* GameOverMenu::create() {
    return engine::createWith(&GameOverMenu::init);
}

bool GameOverMenu::init() {
    return engine::Layer::init();
}

GameOverMenu::~GameOverMenu() {
    delegate_ = nullptr;
}

void GameOverMenu::setStats(const engine::ValueMap& /*stats*/) {}

void GameOverMenu::showAirBallonWaring() {}

void GameOverMenu::showbatteryBallonWaring() {}

void GameOverMenu::showWithAnimation() {
    if (delegate_) delegate_->gameOverMenuDidAppear();
}
