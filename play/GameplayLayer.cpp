#include "play/GameplayLayer.h"

void GameplayLayer::setLevel(engine::ValueMap level) {
    level_ = std::move(level);
    scheduleUpdate();
}

void GameplayLayer::pauseItemPressed(engine::MenuItem* /*item*/) {
    if (pauseMenuShown_) return;
    pauseMenuShown_ = true;
    ++pauseCount_;
    pause();
}
