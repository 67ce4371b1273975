#pragma once

#include "tests/app/flow/FlowTest.h"

#include "app/flow/GameManager.h"

#include "engine/data/Value.h"
#include "engine/director/Director.h"

// Runs of the play scene on the content pack (the car builder installed by
// the flow's fixture), the tutorial and the upgrade-info panel taken as seen.
class PlaySceneTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        store()->setIntegerForKey("HelpDisable", 1);
        store()->setIntegerForKey("UPGRADE_INFO_LAYER", 1);
    }

    // A scene of the class on the submarine world running a hand-made level
    // entry, built in the game manager's order (scene, level index, entry) and
    // handed to the director; null when the world does not load.
    template <class Scene>
    static Scene* openHandMade(const engine::ValueMap& entry, int levelIndex, bool endless = false) {
        auto* scene = new Scene();
        if (!scene->initWithContentOfFile("Levels/submarine.lvplist")) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        GameManager::getInstance()->setCurrentLevelIndex(levelIndex);
        scene->setLevel(entry);
        if (endless) scene->setEndless(true);
        engine::Director::getInstance()->runWithScene(scene);
        return scene;
    }
};
