#pragma once

#include "OverlayTest.h"

#include "app/CoinsManager.h"
#include "app/flow/GameManager.h"
#include "engine/files/FileUtils.h"
#include "engine/time/Clock.h"
#include "overlays/GameOverMenu.h"
#include "platform/ConfigManager.h"

#include <string>
#include <vector>

struct RecordingResultDelegate : GameOverMenuDelegate {
    void gameOverMenuDidAppear() override { notices.push_back("appear"); }
    void gameOverMenuDidDisappear() override { notices.push_back("disappear"); }
    void upgradeBoatItemPressed() override { notices.push_back("upgrade"); }
    std::vector<std::string> notices;
};

// One run's end as the play scene reports it.
struct RunEnd {
    int stage = 0;
    int level = 1;
    float distance = 400.0f;
    float levelDistance = 1000.0f;
    bool endless = false;
    int collected = 12;
    float distanceReward = 30.9f;
    int rocketKills = 3, shieldKills = 2, powerUpKills = 0;

    engine::ValueMap stats() const {
        using engine::Value;
        return engine::ValueMap{{"Stage", Value(stage)},
                                {"Level", Value(level)},
                                {"Distance", Value(distance)},
                                {"LevelDistance", Value(levelDistance)},
                                {"Time", Value(20.0f)},
                                {"Endless", Value(endless)},
                                {"CollectedCoins", Value(collected)},
                                {"DistanceReward", Value(distanceReward)},
                                {"EnemyKilledByRocket", Value(rocketKills)},
                                {"EnemyKilledByShield", Value(shieldKills)},
                                {"EnemyKilledByPowerUps", Value(powerUpKills)}};
    }
};

// The result screen made and filled as the play scene does, on a fixed wall
// clock, with the packaged remote configuration unless a case replaces its
// "Details".
class ResultScreenTest : public OverlayTest {
protected:
    static constexpr double kNow = 1700000000.0;

    void SetUp() override {
        OverlayTest::SetUp();
        clock.install();
        // Made now, so the screens reach it as the installed navigator.
        GameManager::getInstance();
        // The configuration outlives a process here: start from the packaged one.
        ConfigManager::sharedConfigManager()->loadConfig();
    }

    void TearDown() override {
        engine::Clock::useSystemClocks();
        OverlayTest::TearDown();
    }

    // The packaged configuration with these "Details" entries replaced.
    void useDetails(const engine::ValueMap& entries) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        engine::ValueMap config = files->getValueMapFromFile("Files/AppConfig.plist");
        engine::ValueMap& details = config["Details"].asValueMap();
        for (const auto& [key, value] : entries) details[key] = value;
        ASSERT_TRUE(files->writeValueMapToFile(config, ConfigManager::cachedConfigPath()));
        ConfigManager::sharedConfigManager()->loadConfig();
    }

    GameOverMenu* builtScreen(float rocketRate = 0.5f, float shieldRate = 1.0f, float powerUpRate = 0.5f) {
        GameOverMenu* screen = GameOverMenu::create();
        EXPECT_NE(screen, nullptr);
        screen->setDelegate(&delegate);
        screen->setPosition(0, 0);
        screen->setVisible(false);
        scene->addChild(screen, 10);
        screen->setEnemyKilledByRocketBonus(rocketRate);
        screen->setEnemyKilledByShieldBonus(shieldRate);
        screen->setEnemyKilledByPowerUpsBonus(powerUpRate);
        return screen;
    }

    // Filled with the run and slid in (the progress animation has started).
    GameOverMenu* shownScreen(const RunEnd& run = RunEnd()) {
        GameOverMenu* screen = builtScreen();
        screen->setStats(run.stats());
        show(screen);
        return screen;
    }

    void show(GameOverMenu* screen) {
        screen->setVisible(true);
        screen->showWithAnimation();
        runSeconds(0.25f);
    }

    static int balance() { return CoinsManager::getInstance()->getCoinsCount(); }

    engine::ManualClock clock{kNow};
    RecordingResultDelegate delegate;
};
