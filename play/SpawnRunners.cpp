#include "play/SubmarineLayer.h"

void SubmarineLayer::updateTurtleFishes(float /*dt*/) {}

void SubmarineLayer::updateFrontalFishes(float /*dt*/) {}

void SubmarineLayer::updateManiacFishes(float /*dt*/) {}

void SubmarineLayer::updateSamuraiFishes(float /*dt*/) {}

void SubmarineLayer::updateElectricFishes(float /*dt*/) {}

void SubmarineLayer::updateHiddenFishes(float /*dt*/) {}
