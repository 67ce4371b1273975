#include "PlayFixture.h"

#include "actors/LevelCompleteAsset.h"
#include "overlays/GameClosureLayer.h"

#include "engine/files/FileUtils.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

class RunSetupTest : public PlayFixture {};

// The set-up per level index of the generated table, on a fresh install.
TEST_F(RunSetupTest, PoolsMarkersAndDistancesPerLevel) {
    enum Marker { kNone, kGoldBox, kStageComplete };
    const struct {
        int level;
        const char* world;
        int enemies;
        int coins;
        int bonusCoins;
        int powerups;
        int dangerSigns;
        Marker marker;
        float distance;
        bool endless;
    } cases[] = {
        // Green fish 7 and bombs 7.
        {0, "Levels/submarine.lvplist", 14, 6, 0, 4, 0, kGoldBox, 60.0f, false},
        // Green fish 7, rockets 6, three thorns and the beetle, cock fish 7.
        {3, "Levels/submarine.lvplist", 24, 6, 6, 4, 6, kStageComplete, 130.0f, false},
        // Ameba 3, eye fish 7, two flower pairs, cock fish 7, bombs 7, rockets 6, hidden fish 7.
        {7, "Levels/crashed.lvplist", 41, 6, 6, 4, 6, kStageComplete, 160.0f, false},
        // Every kind: the plain ones and the beetle (64), three schools of 5, two
        // mothers with 20 children each, six runner kinds of 7; no marker.
        {8, "Levels/crashed.lvplist", 163, 6, 6, 4, 6, kNone, 500.0f, true},
    };
    engine::ValueVector table = engine::FileUtils::getInstance()->getValueVectorFromFile("Files/Levels.plist");
    ASSERT_EQ(table.size(), 9u) << "level indexes 0 to 8";
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NE(open(c.level), nullptr);
        EXPECT_EQ(play->getWorldFile(), c.world);
        EXPECT_EQ(static_cast<int>(play->getEnemies().size()), c.enemies);
        EXPECT_EQ(play->getCoinPatternCount(), c.coins);
        EXPECT_EQ(play->getBonusCoinPatternCount(), c.bonusCoins);
        EXPECT_EQ(play->getPowerupCount(), c.powerups);
        EXPECT_EQ(play->getDangerSignCount(), c.dangerSigns);
        EXPECT_EQ(play->getGoldBox() != nullptr, c.marker == kGoldBox);
        EXPECT_EQ(play->getStageComplete() != nullptr, c.marker == kStageComplete);
        if (c.marker == kStageComplete) {
            EXPECT_NE(play->getStageComplete()->getUnlockItem(), nullptr) << "the stage's car rides on it";
        }
        EXPECT_FLOAT_EQ(play->getLevelDistance(), c.distance);
        EXPECT_EQ(play->isEndless(), c.endless);
        // Every timeline is a copy of its kind's "Times" with the cursor at its start
        // (an endless run has already jumped to its first block).
        const engine::ValueMap& entry = table[c.level].asValueMap();
        for (int kind = 0; kind < kSpawnTimelineCount; ++kind) {
            const SpawnTimeline& timeline = play->getTimeline(static_cast<SpawnTimelineKind>(kind));
            const char* key = spawnTimelineKey(static_cast<SpawnTimelineKind>(kind));
            EXPECT_EQ(timeline.times, entry.at(key).asValueMap().at("Times").asValueVector()) << key;
            if (!c.endless) {
                EXPECT_EQ(timeline.timeIndex, 0) << key;
            }
        }
        EXPECT_EQ(play->getSpawnLanes(), (std::vector<int>{106, 213, 320, 426, 533}));
    }
}

// Replaying a passed story level pays no distance reward and brings no gold
// box; the highest unlocked level pays and has one.
TEST_F(RunSetupTest, ReplaysOfPassedLevelsPayNoDistanceAndGetNoGoldBox) {
    const struct {
        int level;
        int lastUnlocked;
        float rate;
        bool goldBox;
    } cases[] = {{2, 2, 0.7f, true}, {2, 5, 0.0f, false}, {5, 6, 0.0f, false}, {8, 8, 0.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after " + std::to_string(c.lastUnlocked));
        store()->setIntegerForKey("LastUnlockedLevelIndex", c.lastUnlocked);
        restartGame();
        ASSERT_NE(open(c.level), nullptr);
        EXPECT_FLOAT_EQ(play->getDistanceCoins(), c.rate);
        EXPECT_EQ(play->getGoldBox() != nullptr, c.goldBox);
    }
}

// The closing panel belongs to the run of level 7 whatever run came before;
// the upgrade-info panel waits until its key is set.
TEST_F(RunSetupTest, TheOneTimePanelsFollowTheRunAndTheirKeys) {
    for (int before : {0, 6, 7}) {
        GameManager::getInstance()->setCurrentLevelIndex(before);
        ASSERT_NE(open(7), nullptr);
        ASSERT_NE(play->getClosureLayer(), nullptr) << "after level " << before;
        EXPECT_FALSE(play->getClosureLayer()->isVisible());
        EXPECT_EQ(play->getClosureLayer()->getParent(), play->getUINode());
    }
    GameManager::getInstance()->setCurrentLevelIndex(7);
    ASSERT_NE(open(6), nullptr);
    EXPECT_EQ(play->getClosureLayer(), nullptr) << "a run of level 6 after level 7";
    store()->setIntegerForKey("CLOSURE_INFO", 1);
    ASSERT_NE(open(7), nullptr);
    EXPECT_EQ(play->getClosureLayer(), nullptr) << "once seen";

    EXPECT_EQ(play->getUpgradeInfoLayer(), nullptr);
    store()->setIntegerForKey("UPGRADE_INFO_LAYER", 0);
    ASSERT_NE(open(0), nullptr);
    ASSERT_NE(play->getUpgradeInfoLayer(), nullptr);
    EXPECT_FALSE(play->getUpgradeInfoLayer()->isVisible());
}

// The first run ever starts the tutorial and reports the game start only
// once that is done; a later run reports it while it is built.
TEST_F(RunSetupTest, TheTutorialRunsOnlyInTheFirstRunEver) {
    store()->setIntegerForKey("HelpDisable", 0);
    restartGame();
    ASSERT_NE(open(0), nullptr);
    ASSERT_NE(play->getHelpLayer(), nullptr);
    EXPECT_TRUE(play->isHelpEnabled());
    EXPECT_THAT(java.takeCalls(), ::testing::Not(::testing::Contains(HasSubstr("Start_Game"))));
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(play->getHelpLayer(), nullptr);
    EXPECT_THAT(java.takeCalls(), ::testing::Contains(HasSubstr("Start_Game")));
}

} // namespace
