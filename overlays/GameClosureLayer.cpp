#include "overlays/GameClosureLayer.h"

GameClosureLayer* GameClosureLayer::create() { return engine::createWith(&GameClosureLayer::init); }

GameClosureLayer::~GameClosureLayer() = default;

bool GameClosureLayer::init() { return engine::Layer::init(); }

void GameClosureLayer::showWithAnimation() {}
