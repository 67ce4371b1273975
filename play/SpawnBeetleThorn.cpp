#include "play/SubmarineLayer.h"

void SubmarineLayer::updateBeetleFish(float /*dt*/) {}

void SubmarineLayer::updateBeetleFishBullets(float /*dt*/) {}
