#include "engine/director/TransitionFade.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/SolidQuad.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createWith(&TransitionFade::initWithDuration, duration, scene);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    in_ = scene;
    // Taken now: once the switch starts, the director already names this fade.
    out_ = Director::getInstance()->getRunningScene();
    duration_ = std::max(duration, 0.0f);
    return true;
}

float TransitionFade::getProgress() const {
    if (duration_ <= 0.0f) return 1.0f;
    return std::min(elapsed_ / duration_, 1.0f);
}

uint8_t TransitionFade::getCoverOpacity() const {
    float t = getProgress();
    float cover = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
    return static_cast<uint8_t>(std::lround(cover * 255.0f));
}

void TransitionFade::onEnter() {
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    if (getProgress() >= 1.0f) finish();
}

void TransitionFade::finish() {
    unscheduleUpdate();
    // A fade that a newer fade has taken over as its outgoing scene leaves
    // the switch to that one; its incoming scene then never gets to run.
    Director* director = Director::getInstance();
    if (director->getRunningScene() != this) return;
    finished_ = true;
    director->replaceScene(in_.get());
}

void TransitionFade::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    if (!finished_ && in_->isRunning()) in_->onExitTransitionDidStart();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    if (finished_) {
        in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
        // Abandoned half way: the incoming scene never becomes the running one.
        in_->onExit();
    }
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    if (!finished_) in_->cleanup();
}

void TransitionFade::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    Scene::visit(renderer, parentTransform, parentFlags);
    Scene* shown = getProgress() < 0.5f ? out_.get() : in_.get();
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    const uint8_t opacity = getCoverOpacity();
    if (!renderer || opacity == 0) return;
    // Above every global z, so the cover hides the whole scene.
    cover_.draw(*renderer, std::numeric_limits<float>::max(), parentTransform, Director::getInstance()->getWinSize(),
                Color4F(0.0f, 0.0f, 0.0f, opacity / 255.0f), BlendFunc::ALPHA_PREMULTIPLIED);
}

} // namespace engine
