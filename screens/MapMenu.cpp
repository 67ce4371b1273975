#include "screens/MapMenu.h"

#include "app/PlaceholderScene.h"

engine::Scene* MapMenu::scene(bool openLastStage) {
    PlaceholderScene* scene = PlaceholderScene::create("MapMenu", engine::Color3B(30, 120, 130));
    MapMenu* map = create(openLastStage);
    if (!scene || !map) return nullptr;
    scene->addChild(map);
    return scene;
}

MapMenu* MapMenu::create(bool openLastStage) { return engine::createWith(&MapMenu::initWithLastStage, openLastStage); }

bool MapMenu::initWithLastStage(bool openLastStage) {
    openLastStage_ = openLastStage;
    return Layer::init();
}
