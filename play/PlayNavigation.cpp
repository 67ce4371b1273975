/*
 * Asks for the navigator anew on each call and keeps no pointer, so one installed or removed
 * between calls counts at once.
 */
#include "play/PlayNavigation.h"

#include "app/GameNavigator.h"

namespace play_navigation {

int currentLevelIndex() {
    GameNavigator* navigator = GameNavigator::getInstance();
    return navigator ? navigator->getCurrentLevelIndex() : 0;
}

bool isHelpEnable() {
    GameNavigator* navigator = GameNavigator::getInstance();
    return navigator && navigator->isHelpEnable();
}

} // namespace play_navigation
