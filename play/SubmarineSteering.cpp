/*
 * Turns touches into thrust and thrust into the car's vertical movement, then drains the gauges,
 * decides when the run ends and places the shadow. The touch handlers move nothing on the car
 * themselves: they set thrust_ or pass the touch to the active vehicle, and updateCharacter acts
 * on thrust_ at its next call. While a vehicle is active the car is only carried along at its
 * position, so steering, draining and the end checks all pause. After that, steering comes before
 * draining and draining before the end checks, so each step sees this frame's values.
 */
#include "play/SubmarineLayer.h"

#include "play/PlayTrace.h"
#include "play/SteeringRules.h"

#include "actors/CarAsset.h"
#include "actors/ChickenCarAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/PropellerCarAsset.h"
#include "app/SoundManager.h"

#include "engine/sprites/Sprite.h"

#include <algorithm>

void SubmarineLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (helpLayer_ && helpLayer_->isActive()) helpLayer_->onTouchesBegan(touches, event);
    // The HUD is asked first, and it keeps the touch to itself only when it is a single one. With
    // two or more touches the HUD still gets them, but the steering below runs as well.
    if (!isGameOver_ && hud_ && hud_->touchesBegan(touches, event) && touches.size() == 1) return;
    // A thrust other than zero means a rise is already held, so a further finger neither restarts
    // it nor plays its sound again.
    if (isGameOver_ || thrust_.y != 0.0f || !car_) return;
    // A vehicle takes every new touch as its own action; the car's rise waits.
    if (propellerCar_ && propellerCar_->isActive()) {
        propellerCar_->revertMovingDirection();
    } else if (elephantCar_ && elephantCar_->isActive()) {
        elephantCar_->moveUp();
    } else if (chickenCar_ && chickenCar_->isActive()) {
        chickenCar_->startJump();
    } else {
        thrust_ = {0.0f, car_->getMoveForce()};
        car_->setAcceleration(true);
        SoundManager::getInstance()->playMoveEffectSound(selectedCarType_);
    }
}

// There is no game-over exit here as there is in onTouchesBegan: a rise held when the run ends
// must still be released, or thrust and sound would go on.
void SubmarineLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (helpLayer_ && helpLayer_->isActive()) helpLayer_->onTouchesEnded(touches, event);
    if (!isGameOver_ && hud_ && hud_->touchesEnd(touches, event) && touches.size() == 1) return;
    // Of the three vehicles only this one acts on a release. For the other two the call goes on to
    // endRise, which also clears a thrust held since before they took over.
    if (chickenCar_ && chickenCar_->isActive()) {
        chickenCar_->endJump();
        return;
    }
    endRise();
}

void SubmarineLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    onTouchesEnded(touches, event);
}

void SubmarineLayer::endRise() {
    // steer adds up holdTime_ while thrust lasts, so the next rise has to start again from zero.
    holdTime_ = 0.0f;
    thrust_ = {0.0f, 0.0f};
    if (car_) car_->setAcceleration(false);
    SoundManager::getInstance()->stopMoveEffectSound();
}

// Expects car_ to be set, which updateCharacter checks first. The order propeller, elephant,
// chicken matches onTouchesBegan, so if two were active, the one that gets the touches is also the
// one followed.
bool SubmarineLayer::followActiveVehicle() {
    for (engine::Node* vehicle : std::initializer_list<engine::Node*>{
             propellerCar_ && propellerCar_->isActive() ? propellerCar_ : nullptr,
             elephantCar_ && elephantCar_->isActive() ? elephantCar_ : nullptr,
             chickenCar_ && chickenCar_->isActive() ? chickenCar_ : nullptr}) {
        if (vehicle) {
            car_->setPosition(vehicle->getPosition());
            return true;
        }
    }
    return false;
}

void SubmarineLayer::updateCharacter(float dt) {
    if (!car_) return;
    if (followActiveVehicle()) {
        if (!isGameOver_) traceGauges();
        return;
    }
    // Steering also runs under the help layer and after the end of the run, so the car keeps
    // moving there while its gauges stand still.
    steer(dt);
    if (isHelpEnabled_) return;
    if (isGameOver_) {
        // The car coasts to a stop while the end sequence waits.
        if (!isLevelCompleted_) car_->setCurrentSpeed(std::max(0.0f, car_->getCurrentSpeed() - steering::kCoastDeceleration * dt));
        return;
    }
    drainAirAndBattery(dt);
    regainSpeed(dt);
    traceGauges();
    // The empty gauges are tested before the distance: a run that uses up its air on the frame it
    // reaches the end counts as gameOver(false).
    if (car_->getCurrentAirVolume() <= 0.0f || car_->getCurrentBatteryVolume() <= 0.0f) {
        gameOver(false);
    } else if (!isEndless_ && levelDistance_ <= timelineDistance_) {
        gameOver(true);
    }
}

void SubmarineLayer::steer(float dt) {
    bool rising = thrust_.y > 0.0f;
    if (rising) holdTime_ += dt;
    int step = steering::speedStep(car_->getCurrentSpeed(), car_->getBoatStartSpeed());
    engine::Vec2 acceleration = steering::acceleration(gravity_, thrust_, velocity_.y < 0.0f, holdTime_, step);
    // Acceleration is scaled by dt, but velocity_.y is added to the position as it is, so it is a
    // distance per call and not per second.
    velocity_.y = steering::clampVelocity(velocity_.y + acceleration.y * dt, car_->isTurboEnable());
    velocity_.x = 0.0f;

    float y = car_->getPositionY();
    float bottom = bottomBorder();
    float top = topBorder();
    // The crossing tests compare the height before the move with the height after it, so each
    // fires once per contact. With bottom 10, y 12 and velocity -3 the car would reach 9 and the
    // crash starts; on the next frame y is 10, no longer above the border, and it does not start
    // again.
    if (!isGameOver_) {
        if (y > bottom && y + velocity_.y <= bottom) car_->startBottomCrashAnim();
        if (y <= bottom && y + velocity_.y > bottom) car_->stopBottomCrashAnim();
        if (y < top && y + velocity_.y >= top) SoundManager::getInstance()->playTopBorderCrashAnim();
    }
    car_->setPosition({car_->getPositionX(), y + velocity_.y});
    if (car_->getPositionY() >= top || car_->getPositionY() <= bottom) {
        // Dropping the velocity keeps a car pressed against a border from building up speed, so it
        // can turn away at once. The clamp puts it exactly on the border, which the crossing tests
        // above count as touching.
        velocity_ = {0.0f, 0.0f};
        car_->setPosition({car_->getPositionX(), std::clamp(car_->getPositionY(), bottom, top)});
        applyBorderFriction(dt);
    }
    car_->animWithVelocity(velocity_.y);
}

void SubmarineLayer::applyBorderFriction(float dt) {
    if (isGameOver_ || isHelpEnabled_ || car_->isTurboEnable()) return;
    car_->setCurrentSpeed(steering::borderFriction(car_->getCurrentSpeed(), dt));
}

void SubmarineLayer::drainAirAndBattery(float dt) {
    // The last stretch before the end and the whole endless run cost nothing.
    if (isEndless_ || timelineDistance_ + steering::kFreeStretch >= levelDistance_) return;
    // Battery is used only while rising, air on every frame that is not free.
    if (thrust_.y > 0.0f) {
        float perSecond = steering::batteryPerSecond(car_->needBatteryInSeconds(), car_->getMotorStrength());
        car_->setCurrentBatteryVolume(car_->getCurrentBatteryVolume() - perSecond * dt);
        showBatteryGauge();
    }
    car_->setCurrentAirVolume(car_->getCurrentAirVolume() - car_->needAirInSeconds() * dt);
    showAirGauge();
}

// A gauge warns once less than three seconds of its use are left.
void SubmarineLayer::showAirGauge() {
    if (!hud_) return;
    float current = car_->getCurrentAirVolume();
    // The warning depends on the amount left and not on the percentage: at a need of 2 a second it
    // starts below 6, however large the tank.
    hud_->progressAirVolumeToPercent(steering::percentOf(current, car_->getAirVolume()),
                                     current < 3.0f * car_->needAirInSeconds());
}

void SubmarineLayer::showBatteryGauge() {
    if (!hud_) return;
    float current = car_->getCurrentBatteryVolume();
    float perSecond = steering::batteryPerSecond(car_->needBatteryInSeconds(), car_->getMotorStrength());
    hud_->progressBatteryToPercent(steering::percentOf(current, car_->getBatteryVolume()), current < 3.0f * perSecond);
}

void SubmarineLayer::regainSpeed(float dt) {
    float y = car_->getPositionY();
    bool betweenBorders = y > bottomBorder() && y < topBorder();
    // The motor works on the base speed: a turbo's bonus never folds into it.
    float speed = car_->getCurrentSpeed();
    float gain = steering::regainedSpeed(speed, car_->getSpeed(), car_->getMotorSpeed(), betweenBorders, dt) - speed;
    // Only the difference is carried over. With a current speed of 130, a base of 100 and a
    // regained speed of 132, the gain is 2 and 102 is set. At zero gain nothing is written, or the
    // base would replace the current speed.
    if (gain != 0.0f) car_->setCurrentSpeed(car_->getBaseSpeed() + gain);
    if (hud_) hud_->progressSpeedToPercent(steering::percentOf(car_->getCurrentSpeed(), car_->getSpeed()));
}

void SubmarineLayer::traceGauges() {
    auto second = static_cast<int>(elapsedTime_);
    // At most one trace for each whole second: 5.02 is traced as 5 and 5.9 is then passed over. A
    // frame longer than a second skips the seconds in between.
    if (second <= tracedSecond_) return;
    tracedSecond_ = second;
    play_trace::gauges(second, car_->getCurrentAirVolume(), car_->getCurrentBatteryVolume(), car_->getCurrentSpeed(),
                       car_->getPositionY() - appendedOrigin_.y);
}

void SubmarineLayer::updateCharacterShadow(float /*dt*/) {
    if (!shadow_ || !car_) return;
    float bottom = bottomBorder();
    // The ratio is 0 at the bottom border and 1 at the top. A vehicle's shadow uses it too, since
    // followActiveVehicle has given the car the vehicle's height.
    float r = (car_->getPositionY() - bottom) / (topBorder() - bottom);
    float s = 0.6f + 0.2f * r;
    auto place = [this, r](float x, float y, float opacityBase, float scaleX, float scaleY) {
        shadow_->setPosition({x, appendedOrigin_.y + y});
        // The shadow fades with height: from 255 at the bottom to 165 halfway and 75 at the top.
        // The clamp comes before the narrowing cast because a ratio outside 0 to 1 would otherwise
        // wrap, 309 turning into 53.
        shadow_->setOpacity(static_cast<uint8_t>(std::clamp(static_cast<int>(opacityBase - 180.0f * r), 0, 255)));
        shadow_->setScale(scaleX, scaleY);
    };
    if (propellerCar_ && propellerCar_->isActive()) {
        place(propellerCar_->getPositionX(), 25.0f, 255.0f, s + 1.0f, s);
    } else if (elephantCar_ && elephantCar_->isActive()) {
        place(elephantCar_->getPositionX(), 20.0f, 255.0f, s + 0.5f, s);
    } else if (chickenCar_ && chickenCar_->isActive()) {
        place(chickenCar_->getPositionX() - 10.0f, 55.0f, 200.0f, s + 0.5f, s);
    } else if (!isLevelCompleted_) {
        place(car_->getPositionX() - 10.0f, 25.0f, 220.0f, s, s);
    }
}
