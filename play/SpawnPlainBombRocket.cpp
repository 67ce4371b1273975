#include "play/SubmarineLayer.h"

void SubmarineLayer::updateFishes(float /*dt*/) {}

void SubmarineLayer::updateRockets(float /*dt*/) {}

void SubmarineLayer::updateMonsters(float /*dt*/) {}

void SubmarineLayer::updateCocks(float /*dt*/) {}

void SubmarineLayer::updateBombs(float /*dt*/) {}

void SubmarineLayer::updateOctupusFishes(float /*dt*/) {}
