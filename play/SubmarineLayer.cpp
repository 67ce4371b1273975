#include "play/SubmarineLayer.h"

#include "app/PlaceholderScene.h"
#include "engine/files/FileUtils.h"

SubmarineLayer* SubmarineLayer::createSceneWithContentsOfFile(const std::string& worldFile) {
    return engine::createWith(&SubmarineLayer::initWithContentsOfFile, worldFile);
}

bool SubmarineLayer::initWithContentsOfFile(const std::string& worldFile) {
    if (!engine::FileUtils::getInstance()->isFileExist(worldFile) || !Scene::init()) return false;
    worldFile_ = worldFile;
    PlaceholderScene::decorate(this, getTraceName(), engine::Color3B(20, 60, 120));
    return true;
}
