/*
 * Drops the game layer's own state first, then the core beneath it.
 */
#include "support/GameProcess.h"

#include "app/flow/GameManager.h"
#include "overlays/GameOverMenu.h"
#include "support/CoreProcess.h"

void forgetGameProcess() {
    GameManager::destroyInstance();
    GameOverMenu::resetOfferCounters();
    forgetCoreProcess();
}
