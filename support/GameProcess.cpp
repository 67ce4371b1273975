#include "support/GameProcess.h"

#include "flow/GameManager.h"
#include "support/CoreProcess.h"

void forgetGameProcess() {
    GameManager::destroyInstance();
    forgetCoreProcess();
}
