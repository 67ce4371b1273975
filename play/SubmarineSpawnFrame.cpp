/*
 * Copies the run's current state into one value for the spawners. Without a car, or without an
 * active elephant car, the related fields keep SpawnFrame's defaults.
 */
#include "play/SpawnSteps.h"
#include "play/SubmarineLayer.h"

#include "actors/CarAsset.h"
#include "actors/ElephantCarAsset.h"

SpawnFrame SubmarineLayer::spawnFrame(float dt) const {
    SpawnFrame frame;
    frame.dt = dt;
    frame.timelineDistance = timelineDistance_;
    frame.travelledDistance = travelledDistance_;
    frame.visibleWidth = visibleSize_.width;
    frame.layoutOriginY = appendedOrigin_.y;
    if (car_) {
        frame.carSpeed = car_->getCurrentSpeed();
        // A car twice as fast as its start speed gives 0.5; the check avoids dividing by zero.
        if (car_->getSpeed() > 0.0f) frame.figureDuration = car_->getBoatStartSpeed() / car_->getSpeed();
        frame.carPosition = car_->getPosition();
        frame.turbo = car_->isTurboEnable();
        // The magnet stops pulling once the run is over.
        frame.magnetPulls = car_->isMagnetEnable() && !isGameOver_;
    }
    if (elephantCar_ && elephantCar_->isActive()) {
        frame.suction = true;
        frame.suctionPoint = elephantCar_->getMagnetizePoint();
    }
    return frame;
}
