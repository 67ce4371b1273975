#include "play/SubmarineLayer.h"

void SubmarineLayer::updatePiranies(float /*dt*/) {}

void SubmarineLayer::updateThrones(float /*dt*/) {}

void SubmarineLayer::updateZombiFishes(float /*dt*/) {}

void SubmarineLayer::updateMotherFishes(float /*dt*/) {}
