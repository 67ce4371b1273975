/*
 * Makes a scene from a window-sized colour layer with a name label in the middle. create() leads
 * to initWithName(), which keeps the name for the trace and calls decorate(); createHolding() adds
 * the given content afterwards. decorate() and addNameLabel() are static and work on the node
 * passed in, so they need no PlaceholderScene.
 */
#include "app/PlaceholderScene.h"

#include "engine/director/Director.h"
#include "engine/labels/Label.h"
#include "engine/sprites/LayerColor.h"

namespace {
constexpr float kTitleSize = 48.0f;
}

PlaceholderScene* PlaceholderScene::create(const std::string& name, const engine::Color3B& colour) {
    return engine::createWith(&PlaceholderScene::initWithName, name, colour);
}

PlaceholderScene* PlaceholderScene::createHolding(const std::string& name, const engine::Color3B& colour,
                                                  engine::Node* content) {
    PlaceholderScene* scene = create(name, colour);
    if (!scene || !content) return nullptr;
    // Added after the decoration, so at the same order the content is drawn over the name label.
    scene->addChild(content);
    return scene;
}

bool PlaceholderScene::initWithName(const std::string& name, const engine::Color3B& colour) {
    if (!Scene::init()) return false;
    name_ = name;
    decorate(this, name, colour);
    return true;
}

void PlaceholderScene::decorate(engine::Node* scene, const std::string& name, const engine::Color3B& colour) {
    engine::Director* director = engine::Director::getInstance();
    engine::Size size = director->getWinSize();
    // Order -1 keeps the colour behind children at the default order, even those added before this
    // call.
    scene->addChild(engine::LayerColor::create(engine::Color4B(colour, 255), size.width, size.height), -1);
    // Without a font the colour alone still tells the screens apart.
    addNameLabel(scene, name);
}

void PlaceholderScene::addNameLabel(engine::Node* scene, const std::string& name) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getWinSize();
    if (engine::Label* title = engine::Label::createWithSystemFont(name, "sans-serif", kTitleSize)) {
        // The centre is half the window size, moved by the visible origin: 800 by 600 with an
        // origin of (0, 40) gives (400, 340).
        title->setPosition(director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2));
        scene->addChild(title);
    }
}
