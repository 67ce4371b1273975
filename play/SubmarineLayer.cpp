#include "play/SubmarineLayer.h"

#include "app/PlaceholderScene.h"

SubmarineLayer* SubmarineLayer::createSceneWithContentsOfFile(const std::string& worldFile) {
    return engine::createWith(&SubmarineLayer::initWithContentOfFile, worldFile);
}

bool SubmarineLayer::initWithContentOfFile(const std::string& worldFile) {
    if (!GameplayLayer::initWithContentOfFile(worldFile)) return false;
    PlaceholderScene::addNameLabel(this, getTraceName());
    return true;
}
