/*
 * Wraps one content node in a named scene; a null node is refused before the base scene is
 * initialised.
 */
#include "screens/ScreenScene.h"

ScreenScene* ScreenScene::createHolding(const std::string& name, engine::Node* content) {
    return engine::createWith(&ScreenScene::initHolding, name, content);
}

bool ScreenScene::initHolding(const std::string& name, engine::Node* content) {
    if (!content || !Scene::init()) return false;
    name_ = name;
    addChild(content);
    return true;
}
