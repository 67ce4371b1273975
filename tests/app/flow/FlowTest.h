#pragma once

#include "tests/app/support/AppTest.h"

#include "actors/CarBuilding.h"
#include "app/CarBlueprint.h"
#include "app/flow/GameManager.h"
#include "support/GameProcess.h"

// An AppTest whose process end also forgets the game manager. Cars are
// built as the start hook sets it up, so that runs can be opened.
class FlowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        installCarBuilder();
    }
    void TearDown() override {
        setCarBuilder(nullptr);
        AppTest::TearDown();
    }
    void forgetProcess() override { forgetGameProcess(); }
};
