#pragma once

#include "tests/app/support/AppTest.h"

#include "app/flow/GameManager.h"
#include "support/GameProcess.h"

// An AppTest whose process end also forgets the game manager.
class FlowTest : public AppTest {
protected:
    void forgetProcess() override { forgetGameProcess(); }
};
