/*
 * Shows table frames on the body while moving the rider to match, and prepares both for a fade.
 */
#include "actors/FramedVehicleAsset.h"

#include "actors/ActorParts.h"

#include <utility>

namespace {

constexpr float kRiderFadeDelay = 0.2f;

} // namespace

void FramedVehicleAsset::showFrame(const engine::ValueMap& frame) {
    body_->setSpriteFrame(frameName(frame));
    head_->setPosition(engine::Vec2(numberForKey(frame, "xPos"), numberForKey(frame, "yPos")));
}

void FramedVehicleAsset::startFrames(const char* table) {
    pass_.restart();
    // Needs a table with at least one frame, as front() on an empty one is undefined.
    showFrame(frames_.frames(table).front().asValueMap());
}

void FramedVehicleAsset::showRiderForFadeIn() {
    for (LevelSprite* part : {head_, body_}) {
        // Fading changes only the opacity, so the parts must already be visible.
        part->setVisible(true);
        part->setOpacity(0);
    }
}

void FramedVehicleAsset::fadeInRider(std::function<void()> done) {
    fadeInParts({{head_, kRiderFadeDelay}, {body_, kRiderFadeDelay}}, std::move(done));
}

void FramedVehicleAsset::hideRider() {
    head_->setVisible(false);
    body_->setVisible(false);
}
