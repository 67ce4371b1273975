#include "overlays/GameHelpLayer.h"

GameHelpLayer* GameHelpLayer::create() { return engine::createWith(&GameHelpLayer::init); }

GameHelpLayer::~GameHelpLayer() = default;

bool GameHelpLayer::init() { return engine::Layer::init(); }

void GameHelpLayer::setActive(bool active) {
    active_ = active;
    setVisible(active);
}

void GameHelpLayer::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}
void GameHelpLayer::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
void GameHelpLayer::update(float) {}
