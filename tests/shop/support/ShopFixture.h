#pragma once

#include "tests/app/support/AppTest.h"
#include "tests/app/support/RecordingNavigator.h"

#include "actors/CarBuilding.h"
#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/GameTypes.h"
#include "level/LevelScene.h"

#include "engine/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

// A fresh install on the content pack with the car builder and a recording
// navigator installed, and a director running a scene so that actions advance.
class ShopFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        installCarBuilder();
        GameNavigator::install(&navigator);
    }
    void TearDown() override {
        GameNavigator::install(nullptr);
        setCarBuilder(nullptr);
        AppTest::TearDown();
    }

    // Runs the scene and lets its first frame pass.
    void show(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static void setCoins(int coins) {
        CoinsManager* manager = CoinsManager::getInstance();
        manager->removeCoins(manager->getCoinsCount());
        manager->addCoins(coins);
    }
    static int coins() { return CoinsManager::getInstance()->getCoinsCount(); }

    std::size_t eventsLabelled(const std::string& label) const {
        return traced({"\"analytics\"", "\"label\":\"" + label + "\""}).size();
    }
    std::size_t soundsOf(const std::string& file) const { return traced({"\"sound\"", "\"play\"", file}).size(); }

    // Makes the purchase once for each write it makes to the store, the
    // process killed at that write (neither it nor any later one reaches the
    // file), restarts, and expects the store to hold the payment and the
    // purchase both or neither. `prepare` sets up the state, its own writes
    // not counted; after the restart `bought` says whether all of the
    // purchase is stored, `untouched` whether none of it is.
    void expectBothOrNeitherAtEveryKill(int price, const std::function<void()>& prepare,
                                        const std::function<void()>& purchase, const std::function<bool()>& bought,
                                        const std::function<bool()>& untouched) {
        for (int killedAt = 1;; ++killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            prepare();
            const int before = coins();
            int writes = 0;
            store()->setBeforeReplaceHookForTesting([&] { return ++writes < killedAt; });
            purchase();
            const bool killed = writes >= killedAt;
            restart();
            const bool stored = bought();
            EXPECT_TRUE(stored || untouched()) << "a part of the purchase is stored";
            EXPECT_EQ(coins(), stored ? before - price : before) << (stored ? "bought" : "not bought");
            if (!killed) {
                EXPECT_TRUE(stored) << "a purchase that was never killed is stored";
                return;
            }
            ASSERT_LT(killedAt, 20);
        }
    }

    RecordingNavigator navigator;
};

// The shop fixture with an empty scene running, for the widgets a case adds to it.
class ShopWidgetFixture : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        scene = engine::Scene::create();
        show(scene.get());
    }
    void TearDown() override {
        scene = nullptr;
        ShopFixture::TearDown();
    }

    engine::RefPtr<engine::Scene> scene;
};
