/*
 * Connects the scene to the event dispatcher between onEnter and onExit and turns touches and
 * scrolling into hook calls, camera zooms and rope cuts. The listeners call virtual handlers, so a
 * subclass that overrides a multi-touch handler must call the base version to keep the
 * single-touch hooks, pinching and rope cutting. The touch handlers share the stroke's start point
 * and the last finger distance.
 */
#include "level/LevelScene.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventMouse.h"

#include <cmath>

void LevelScene::onEnter() {
    addInputListeners();
    engine::Scene::onEnter();
}

void LevelScene::onExit() {
    removeInputListeners();
    engine::Scene::onExit();
}

void LevelScene::cleanup() {
    // Raised just for the engine's cleanup pass, so nodes torn down within it can ask
    // isCleaningUp.
    cleaningUp_ = true;
    engine::Scene::cleanup();
    cleaningUp_ = false;
}

void LevelScene::addInputListeners() {
    // Dropping earlier listeners first keeps a repeated call from delivering each event twice. The
    // callbacks capture this, so they must not outlive the scene.
    removeInputListeners();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    touches->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesCancelled(t, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    touchListener_ = touches;
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseScroll = [this](engine::EventMouse* e) { onMouseScroll(e); };
    dispatcher->addEventListenerWithFixedPriority(mouse, 1);
    mouseListener_ = mouse;
}

void LevelScene::removeInputListeners() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (touchListener_) dispatcher->removeEventListener(touchListener_);
    if (mouseListener_) dispatcher->removeEventListener(mouseListener_);
    touchListener_ = nullptr;
    mouseListener_ = nullptr;
}

void LevelScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (touches.empty()) return;
    touchStartLocation_ = touches.front()->getLocation();
    onTouchBegan(touches.front(), event);
}

void LevelScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (touches.empty()) return;
    onTouchMoved(touches.front(), event);
    if (touches.size() < 2) return;
    const engine::Vec2 d1 = touches[0]->getDelta();
    const engine::Vec2 d2 = touches[1]->getDelta();
    const auto barelyMoved = [](const engine::Vec2& d) { return std::fabs(d.x) < 2.0f && std::fabs(d.y) < 2.0f; };
    // Both fingers must move at least 2 on some axis; otherwise the stored distance stays as it
    // was.
    if (barelyMoved(d1) || barelyMoved(d2)) return;
    const engine::Vec2 a = touches[0]->getLocation();
    const engine::Vec2 b = touches[1]->getLocation();
    const float distance = (b - a).length();
    // Zero means no distance is stored yet, so this measurement only sets the baseline.
    if (lastPinchDistance_ == 0.0f) {
        lastPinchDistance_ = distance;
        return;
    }
    const bool closing = lastPinchDistance_ > distance;
    // Opposite movement on at least one axis is required, which keeps a two-finger drag from
    // zooming. Fingers going from (100, 100) and (300, 100) to (90, 100) and (310, 100) change the
    // distance from 200 to 220: delta 20, closing false, centre (200, 100).
    const bool opposite = (d1.x > 0 && d2.x < 0) || (d1.x < 0 && d2.x > 0) || (d1.y > 0 && d2.y < 0) ||
                          (d1.y < 0 && d2.y > 0);
    if (opposite) didPinchAtLocation((a + b) * 0.5f, distance - lastPinchDistance_, closing);
    lastPinchDistance_ = distance;
}

void LevelScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (touches.empty()) return;
    // The cut follows the straight line from start to release, whatever path the finger took, and
    // happens before the hook runs. A cancelled touch cuts nothing.
    cutRopesAlongStroke(touchStartLocation_, touches.front()->getLocation());
    onTouchEnded(touches.front(), event);
}

void LevelScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (touches.empty()) return;
    onTouchCancelled(touches.front(), event);
}

void LevelScene::didPinchAtLocation(engine::Vec2 location, float delta, bool /*closing*/) {
    // Only the sign of delta counts: 20 and 3 both give a step of 0.2.
    const float step = delta >= 0.0f ? 0.2f : -0.2f;
    zoomCameras([step] { return step; }, convertToNodeSpace(location));
}

void LevelScene::onMouseScroll(engine::Event* event) {
    auto* mouse = dynamic_cast<engine::EventMouse*>(event);
    engine::Node* world = getGameWorldNode();
    if (!mouse || !world) return;
    const float scroll = mouse->getScrollY();
    const engine::Vec2 cursor = convertToNodeSpace(mouse->getLocation());
    // The scale is read anew for each camera because an earlier camera's zoom may have changed it.
    // At scale 2 a positive scroll gives 2.05 - 2 = 0.05, a negative one -0.05.
    zoomCameras(
        [world, scroll] {
            const double scale = world->getScale();
            double target = scale;
            if (scroll > 0) target = scale + scale * 0.025;
            if (scroll < 0) target = scale - scale * 0.025;
            return static_cast<float>(target) - world->getScale();
        },
        cursor);
}
