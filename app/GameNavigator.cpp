/*
 * Holds the pointer to the installed navigator without owning it.
 */
#include "app/GameNavigator.h"

namespace {
GameNavigator* installed = nullptr;
}

GameNavigator* GameNavigator::getInstance() { return installed; }

void GameNavigator::install(GameNavigator* navigator) { installed = navigator; }
