#include "play/SubmarineLayer.h"

void SubmarineLayer::updateBluebbers(float /*dt*/) {}

void SubmarineLayer::updateFlowerFishes(float /*dt*/) {}

void SubmarineLayer::updateAmebaFishes(float /*dt*/) {}

void SubmarineLayer::updateEyeFishes(float /*dt*/) {}
