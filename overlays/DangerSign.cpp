/*
 * Runs the warning sign as a small state machine. setState() does the one-time work of a change:
 * visibility, the alarm sound and whether update() is scheduled. update() then moves the lamp's
 * opacity frame by frame according to the state. Warning starts both the updates and the alarm,
 * the locked and launch states leave them running, and hiding ends them.
 */
#include "overlays/DangerSign.h"

#include "app/SoundManager.h"
#include "overlays/OverlayArt.h"

#include "engine/base/Trace.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {

const char* stateName(DangerSignState state) {
    switch (state) {
    case kDangerSignHidden: return "hidden";
    case kDangerSignWarning: return "warning";
    case kDangerSignLocked: return "locked";
    case kDangerSignLaunch: return "launch";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

} // namespace

DangerSign* DangerSign::create() { return engine::createWith(&DangerSign::init); }

DangerSign::~DangerSign() = default;

bool DangerSign::init() {
    if (!engine::Node::init()) return false;
    lamp_ = overlay_art::sprite("GameObjects/DangerSign/danger-01.png");
    sign_ = overlay_art::sprite("GameObjects/DangerSign/danger-02.png");
    addChild(lamp_);
    addChild(sign_);
    // The play scene places the sign by the lamp's size.
    setContentSize(lamp_->getContentSize());
    // Must be -1 before the hidden state is entered, which would otherwise try to stop a sound.
    alarmSoundId_ = -1;
    setState(kDangerSignHidden);
    return true;
}

void DangerSign::setState(DangerSignState state) {
    state_ = state;
    switch (state) {
    case kDangerSignHidden:
        setVisible(false);
        // Raising the sign does not move it back, so the caller has to place it.
        setPosition(kParkedAt, kParkedAt);
        unscheduleUpdate();
        // Hiding an already hidden sign stops nothing a second time.
        if (alarmSoundId_ != -1) {
            SoundManager::getInstance()->stopRocketAlatmSound(alarmSoundId_);
            alarmSoundId_ = -1;
        }
        break;
    case kDangerSignWarning:
        alarmSoundId_ = SoundManager::getInstance()->playRocketAlarmSound();
        // Each warning starts with the lamp fully lit and dimming.
        lampFalling_ = true;
        lamp_->setOpacity(255);
        setVisible(true);
        scheduleUpdate();
        break;
    case kDangerSignLocked:
    case kDangerSignLaunch:
        // The stored state alone changes what update() does from here.
        break;
    }
    engine::trace::Event("overlay.danger.state").field("state", stateName(state)).field("distance", distance_);
}

void DangerSign::update(float dt) {
    // At 60 frames a second a step is about 16.7, so a full sweep takes roughly a quarter of a
    // second.
    const float step = dt * kLampSpeed;
    const float opacity = lamp_->getOpacity();
    // Each new opacity is truncated toward zero, then kept within 0 to 255.
    auto setLamp = [this](float value) { lamp_->setOpacity(static_cast<uint8_t>(std::clamp(static_cast<int>(value), 0, 255))); };
    if (state_ == kDangerSignWarning) {
        // The turn is decided on the truncated value: 0.4 is already the bottom.
        const int next = static_cast<int>(lampFalling_ ? opacity - step : opacity + step);
        // From opacity 10 while falling, a step of 16.7 gives -6: the lamp is set to 0 and the
        // next frame brightens it.
        setLamp(static_cast<float>(next));
        if (lampFalling_ && next <= 0) lampFalling_ = false;
        else if (!lampFalling_ && next >= 255) lampFalling_ = true;
    } else if (state_ == kDangerSignLocked && opacity != 255.0f) {
        lampFalling_ = false;
        // Climbs from wherever the blink stood and stops at 255. The launch state matches neither
        // branch, so the lamp holds its last opacity.
        setLamp(std::min(opacity + step, 255.0f));
    }
}
