#include "play/SubmarineLayer.h"

void SubmarineLayer::gameOver(bool /*levelCompleted*/) {}

void SubmarineLayer::showGameOverScreen() {}
