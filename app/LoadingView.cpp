/*
 * Builds a ring of dots whose opacity falls from the first one on, and turns the whole node in
 * steps of one dot spacing. Each step lands the dots on their neighbours' places, so the bright
 * head and its tail seem to travel round although the opacity of each dot stays the same.
 */
#include "app/LoadingView.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kDotImage = "CoinsShop/LoadingItem.png";
constexpr float kSmallRingHeight = 10.0f;
constexpr double kRadiansPerDegree = 0.017453292;
} // namespace

LoadingView* LoadingView::createWithContentSize(const engine::Size& size) {
    return engine::createWith(&LoadingView::initWithContentSize, size);
}

LoadingView::~LoadingView() = default;

uint8_t LoadingView::dotOpacity(int index) {
    // A tail of six fading dots behind the brightest, the rest dim.
    double fade = std::max((6.0 - index) / 6.0, 0.0);
    // Index 0 gives 255, index 3 gives 177 (0.5 * 155 + 100 = 177.5, cut to a whole number), and
    // from index 6 on the result stays at 100.
    return static_cast<uint8_t>(fade * 155.0 + 100.0);
}

bool LoadingView::initWithContentSize(const engine::Size& size) {
    if (!Node::init()) return false;
    setContentSize(size);
    for (int i = 0; i < kDotCount; ++i) {
        engine::Sprite* dot = engine::Sprite::create(kDotImage);
        if (!dot) return false;
        if (size.height <= kSmallRingHeight) dot->setScale(0.5f);
        double angle = kStepAngle * i;
        // Pulled in by half a dot: a height of 100 with dots 20 high gives a radius of 90.
        double radius = size.height - dot->getContentSize().height / 2;
        // Sine for x and cosine for y put index 0 at the top and run clockwise: index 3, at 90
        // degrees, lies at the right.
        dot->setPosition(static_cast<float>(radius * std::sin(angle * kRadiansPerDegree)),
                         static_cast<float>(radius * std::cos(angle * kRadiansPerDegree)));
        dot->setRotation(static_cast<float>(angle));
        addChild(dot);
        dot->setOpacity(dotOpacity(i));
        dots_.pushBack(dot);
    }
    return true;
}

void LoadingView::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    for (engine::Sprite* dot : dots_) dot->setColor(color);
}

void LoadingView::resetDotOpacities() {
    for (std::size_t i = 0; i < dots_.size(); ++i) dots_.at(i)->setOpacity(dotOpacity(static_cast<int>(i)));
}

void LoadingView::startAnimating() {
    resetDotOpacities();
    // Stopped first, so that a second call does not add another spin on top of the running one.
    stopActionByTag(kAnimationTag);
    engine::Action* spin = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kStepDelay), engine::RotateBy::create(0.0f, kStepAngle)}));
    spin->setTag(kAnimationTag);
    runAction(spin);
}

// The ring keeps the angle it has reached, and a later start goes on from there.
void LoadingView::stopAnimating() { stopActionByTag(kAnimationTag); }
