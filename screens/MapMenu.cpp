#include "screens/MapMenu.h"

#include "app/PlaceholderScene.h"

engine::Scene* MapMenu::scene(bool openLastStage) {
    return PlaceholderScene::createHolding("MapMenu", engine::Color3B(30, 120, 130), create(openLastStage));
}

MapMenu* MapMenu::create(bool openLastStage) { return engine::createWith(&MapMenu::initWithLastStage, openLastStage); }

bool MapMenu::initWithLastStage(bool openLastStage) {
    openLastStage_ = openLastStage;
    return Layer::init();
}
