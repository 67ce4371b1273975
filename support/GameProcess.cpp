#include "support/GameProcess.h"

#include "app/flow/GameManager.h"
#include "support/CoreProcess.h"

void forgetGameProcess() {
    GameManager::destroyInstance();
    forgetCoreProcess();
}
