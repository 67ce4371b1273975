/*
 * Checks the rules of one run by setting its members, handing it contacts and stepping frames,
 * with no touch input. A test opens a level from an Entry that overrides the level's settings,
 * brings the run to the edge of a rule, then reads the outcome from the run, the trace lines, the
 * stored keys or the shared managers. The order matters: what opening reads, such as the car type
 * or a stored key, is set first, and run is used only after open has succeeded.
 */
#include "PlayFixture.h"

#include "actors/GreenFishAsset.h"
#include "app/CoinsManager.h"
#include "engine/time/Scheduler.h"
#include "overlays/UpgradeInfoLayer.h"

#include <gmock/gmock.h>

#include <limits>

namespace play_rules_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class RunRulesTest : public PlayFixture {
protected:
    // Calls the fixture's SetUp itself because the override below is empty. The Bomb's kill map is
    // lethal and drains nothing else, so one bomb contact ends the run without touching the
    // gauges.
    void openLevel(Entry entry = Entry()) {
        PlayFixture::SetUp();
        entry.kind("Bomb", {900}, killMap(true, 0, 0, 0)).kind("Coins", {900});
        ASSERT_NE(open(entry), nullptr);
    }
    // Left empty so that googletest does not prepare the fixture before the test body; a test can
    // then choose the car type first and call PlayFixture::SetUp when it is ready.
    void SetUp() override {}

    // Each coin of the pattern in turn brought onto the car; the world's
    // own contacts report them.
    int sweepPatternThroughCar(CoinsAsset* pattern) {
        pattern->setActive(true);
        int before = run->getCollectedCoins();
        for (engine::Node* coin : pattern->getChildren()) {
            // A coin's position is relative to its pattern, so the pattern moves and the coin
            // lands on the car: with the car at (300, 360) and a coin at (40, 10), the pattern
            // goes to (260, 350). The one frame after it lets the world step and report the
            // contact.
            pattern->setPosition(car()->getPosition() - coin->getPosition());
            runFrames(1);
        }
        // The difference, not the total, so a second sweep in the same run can be checked alone.
        return run->getCollectedCoins() - before;
    }
    // Asks about the run node only. Child nodes are scheduler targets of their own, which is why
    // the pause test also asks about the car.
    bool paused() const { return engine::Director::getInstance()->getScheduler()->isTargetPaused(run.get()); }
    static int coinCount(CoinsAsset* pattern) { return static_cast<int>(pattern->getChildrenCount()); }
};

TEST_F(RunRulesTest, ACoinPatternGivesItsExactCountAndTwiceThatUnderDoubleCoins) {
    openLevel();
    CoinsAsset* first = run->coins_.at(0);
    CoinsAsset* second = run->coins_.at(1);
    ASSERT_GT(coinCount(first), 1);
    EXPECT_EQ(sweepPatternThroughCar(first), coinCount(first));
    car()->enableDoubleCoins();
    EXPECT_EQ(sweepPatternThroughCar(second), 2 * coinCount(second));
    // Doubling is not retroactive: two patterns of five coins would show 5 + 10 = 15, not 20.
    EXPECT_EQ(run->getHud()->getCoins(), coinCount(first) + 2 * coinCount(second));
}

TEST_F(RunRulesTest, TheRunStatsOfALethalHitCarryTheLevelPlayedAndTheDistanceReward) {
    openLevel();
    run->travelledDistance_ = 42.6f;
    // The contact goes straight to the callback and no frame runs before the trace is read, so the
    // end must be recorded within the contact itself.
    run->didBeginContact(contact(boat(), partInPlay(run->bombs_)));
    std::vector<std::string> end = traced({"\"event\":\"play.end\""});
    ASSERT_THAT(end, SizeIs(1));
    EXPECT_THAT(end[0], HasSubstr("\"Level\":0"));
    EXPECT_THAT(end[0], HasSubstr("\"Stage\":1"));
    EXPECT_THAT(end[0], HasSubstr("\"CollectedCoins\":0"));
    // The reward is three times the distance. As a float 42.6 is stored slightly low, near
    // 42.599998, so the product prints just under 127.8 and begins with 127.79.
    EXPECT_THAT(end[0], HasSubstr("\"DistanceReward\":127.79"));
    EXPECT_THAT(end[0], HasSubstr("\"Endless\":false"));
    EXPECT_EQ(GameManager::getInstance()->getCurrentLevelIndex(), 0) << "a lost run does not advance";

    // The scene halts when the car has coasted to a stop, the result a second after the end.
    runFrames(61);
    EXPECT_THAT(traced({"play.endPanel"}), ElementsAre(HasSubstr("\"panel\":\"Result\"")));
    EXPECT_TRUE(run->gameOverMenu_->isVisible());
}

TEST_F(RunRulesTest, ACompletedLevelAdvancesTheIndexButTheStatsNameTheLevelPlayed) {
    openLevel(Entry().set("Distance", engine::Value(1.0f)));
    // Puts the run past the level's distance of 1, so the next frame completes it. The bonus test
    // below sets timelineDistance_ alone, and that is enough to complete the level.
    run->timelineDistance_ = 2.0f;
    run->travelledDistance_ = 2.0f;
    runFrames(1);
    ASSERT_TRUE(run->isGameOver());
    EXPECT_TRUE(run->isLevelCompleted()) << "level 0 has its gold box: the drive-out runs";
    EXPECT_EQ(GameManager::getInstance()->getCurrentLevelIndex(), 1);
    // The index is already 1 here, so the stats must hold the level as it was before the advance.
    EXPECT_THAT(traced({"\"event\":\"play.end\""}), ElementsAre(HasSubstr("\"Level\":0")));
    EXPECT_THAT(traced({"play.driveOut"}), SizeIs(1));
}

TEST_F(RunRulesTest, TheLevelBonusJoinsTheCollectedCoinsSaturatingAtTheIntRange) {
    openLevel(Entry().set("Distance", engine::Value(1.0f)).set("LevelBonusCoins", engine::Value(2147483647)));
    // At least one coin is needed: the bonus is already the largest int, and adding even one to it
    // would overflow unless the sum is capped.
    ASSERT_GT(sweepPatternThroughCar(run->coins_.at(0)), 0);
    run->timelineDistance_ = 2.0f;
    runFrames(1);
    ASSERT_TRUE(run->isLevelCompleted());
    EXPECT_THAT(traced({"\"event\":\"play.end\""}), ElementsAre(HasSubstr("\"CollectedCoins\":2147483647")));
}

// What a hit takes must be a number: a NaN speed loss would stop the car,
// and with it the run, for good.
TEST_F(RunRulesTest, KillDrainsThatAreNoNumbersOfAtLeastZeroTakeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad value of each sort: negative, infinite and not a number. The hit is not lethal, so
    // the run goes on and the car's speed can be compared afterwards.
    openLevel(Entry().kind("GreenFish", {900}, killMap(false, -5.0f, std::numeric_limits<float>::infinity(), nan)));
    GreenFishAsset* fish = run->greenFishes_.at(0);
    EXPECT_EQ(fish->getAirVolume(), 0.0f);
    EXPECT_EQ(fish->getBatteryVolume(), 0.0f);
    EXPECT_EQ(fish->getSpeedPercent(), 0.0f);
    for (const std::string drain : {"Air", "Battery", "Speed"}) {
        // As the trace's JSON writes the quotes of the line.
        const std::string named = "\\\"GreenFish\\\" \\\"Kill\\\" \\\"" + drain + "\\\"";
        // Reading a bad drain as 0 is not silent: one error line names the kind, the map and the
        // drain.
        EXPECT_THAT(traced({"\"event\":\"error\"", named}), SizeIs(1)) << drain;
    }
    const float speed = car()->getCurrentSpeed();
    run->didBeginContact(contact(boat(), partInPlay(run->greenFishes_)));
    // No frame runs between the two readings, so only the hit could change the speed. A NaN would
    // fail here too, since it equals nothing.
    EXPECT_FLOAT_EQ(car()->getCurrentSpeed(), speed);
}

TEST_F(RunRulesTest, CompletingTheLastStoryLevelShowsTheClosingPanelWhateverIndexCameBefore) {
    // The index held before the run was 2; the run plays level 7.
    PlayFixture::SetUp();
    // A decoy: the end of the run must go by the 7 passed to open, not by the index held earlier.
    GameManager::getInstance()->setCurrentLevelIndex(2);
    ASSERT_NE(open(Entry().set("Distance", engine::Value(1.0f)), 7), nullptr);
    run->timelineDistance_ = 2.0f;
    runFrames(1);
    ASSERT_TRUE(run->isLevelCompleted());
    EXPECT_THAT(traced({"play.driveOut"}), ElementsAre(HasSubstr("StageComplete")));
    runFrames(600);
    EXPECT_THAT(traced({"play.endPanel"}), ElementsAre(HasSubstr("\"panel\":\"Closure\"")));
    EXPECT_FALSE(run->gameOverMenu_->isVisible());
    // Stands in for the player closing the panel. This callback stores that the panel was seen and
    // only then brings up the result menu.
    run->GameClosureLayerDelegateHideDidFinished();
    EXPECT_EQ(store()->getIntegerForKey("CLOSURE_INFO"), 1);
    EXPECT_TRUE(run->gameOverMenu_->isVisible());
}

TEST_F(RunRulesTest, RunningOutOfAirTheFirstTimeShowsTheUpgradeInfoPanelInsteadOfTheResult) {
    carType = kCarYellow;
    PlayFixture::SetUp();
    // Written before open, because the run already has its upgradeInfoLayer_ when open returns.
    store()->setIntegerForKey("UPGRADE_INFO_LAYER", 0);
    Entry entry;
    ASSERT_NE(open(entry), nullptr);
    ASSERT_NE(run->upgradeInfoLayer_, nullptr);
    car()->setCurrentAirVolume(0.0f);
    runFrames(2);
    ASSERT_TRUE(run->isGameOver());
    // Seventy frames cover the one-second wait at 60 frames a second, with ten to spare.
    runFrames(70);
    EXPECT_THAT(traced({"play.endPanel"}), ElementsAre(HasSubstr("\"panel\":\"UpgradeInfo\"")));
    EXPECT_FALSE(run->gameOverMenu_->isVisible());

    run->UpgradeInfoLayerDelegateHideDidFinished();
    EXPECT_EQ(store()->getIntegerForKey("UPGRADE_INFO_LAYER"), 1);
    EXPECT_TRUE(run->gameOverMenu_->isVisible());
}

TEST_F(RunRulesTest, APauseRequestIsIgnoredBeforeTheCarMovesWhileShownAndAfterTheEnd) {
    openLevel();
    run->travelledDistance_ = 0.0f;
    run->pauseItemPressed(nullptr);
    EXPECT_FALSE(run->isPauseMenuShown()) << "before 0.001 units";
    run->travelledDistance_ = 5.0f;
    run->pauseItemPressed(nullptr);
    EXPECT_TRUE(run->isPauseMenuShown());
    EXPECT_TRUE(paused());
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isTargetPaused(car())) << "every animated node is held";
    run->pauseItemPressed(nullptr);
    EXPECT_THAT(traced({"\"event\":\"play.pause\""}), SizeIs(1)) << "already shown";
    // The menu's callback is what resumes: it must release the run and the car and clear the shown
    // state together.
    run->pauseMenuDidDisappear();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(scheduler->isTargetPaused(car()));
    EXPECT_FALSE(run->isPauseMenuShown());

    run->didBeginContact(contact(boat(), partInPlay(run->bombs_)));
    run->pauseItemPressed(nullptr);
    EXPECT_FALSE(run->isPauseMenuShown()) << "after the end";
}

TEST_F(RunRulesTest, GarageBanksEightTimesTheRunsCoins) {
    openLevel();
    int before = CoinsManager::getInstance()->getCoinsCount();
    // Takes 25 different coins, five from each of five patterns: i = 13 gives pattern 2, coin 3.
    // No coin is offered twice, so the count is exactly 25 and the bank gains 25 * 8 = 200.
    for (int i = 0; i < 25; ++i) run->didBeginContact(contact(boat(), [&] {
        CoinsAsset* pattern = run->coins_.at(static_cast<std::size_t>(i) / 5);
        pattern->setActive(true);
        return dynamic_cast<LevelSprite*>(pattern->getChildren().at(static_cast<std::size_t>(i) % 5));
    }()));
    ASSERT_EQ(run->getCollectedCoins(), 25);
    run->pauseMenuHomeItemPressed();
    EXPECT_EQ(CoinsManager::getInstance()->getCoinsCount(), before + 200);
}

TEST_F(RunRulesTest, RestartPutsTheRunBackToItsStartAndKeepsThePools) {
    openLevel();
    // From here to the air volume, each line spoils a piece of state that restart has to put back;
    // a value left at its default would prove nothing.
    car()->enableShield();
    run->startFire();
    partInPlay(run->bombs_);
    run->travelledDistance_ = 30.0f;
    run->timelineDistance_ = 30.0f;
    run->timelines_[kBombTimeline].timeIndex = 1;
    car()->setCurrentAirVolume(10.0f);
    std::size_t enemies = run->enemies_.size();

    run->restart();
    EXPECT_EQ(run->getTravelledDistance(), 0.0f);
    EXPECT_EQ(run->getTimelineDistance(), 0.0f);
    EXPECT_EQ(run->timelines_[kBombTimeline].timeIndex, 0);
    EXPECT_TRUE(run->flightList_.empty());
    EXPECT_FALSE(run->bombs_.at(0)->isActive());
    EXPECT_FALSE(car()->isShieldEnable());
    EXPECT_FLOAT_EQ(car()->getCurrentAirVolume(), car()->getAirVolume());
    EXPECT_EQ(run->shotsLeft_, static_cast<int>(car()->getBulletQuantity()));
    EXPECT_FLOAT_EQ(car()->getPositionY(), engine::Director::getInstance()->getVisibleSize().height / 2.0f);
    // An unchanged size shows that restart reuses the pooled enemies instead of adding a second
    // set.
    EXPECT_EQ(run->enemies_.size(), enemies);
    EXPECT_FALSE(paused());
}

TEST_F(RunRulesTest, TheGaugesAreTracedEverySecondOfARestartedRunToo) {
    openLevel();
    // 200 frames are about 3.3 seconds, so second 3 has been traced. The 130 frames after the
    // restart reach second 2 again, which works only if the count of seconds starts over with the
    // run.
    runFrames(200);
    ASSERT_THAT(traced({"play.gauges", "\"second\":3"}), SizeIs(1));
    run->restart();
    runFrames(130);
    EXPECT_THAT(traced({"play.gauges", "\"second\":1"}), SizeIs(2)) << "once in each run";
    EXPECT_THAT(traced({"play.gauges", "\"second\":2"}), SizeIs(2));
}

} // namespace
} // namespace play_rules_testing
