/*
 * Checks which images the loading screen asks for, how it counts their reports and when it opens
 * the level's play scene. Fixture files set the stage sheets and the enemies of each level, while
 * the navigator's level and the selected car and driver decide the rest of the list. Creating the
 * screen builds the list and starts decoding the images the run needs itself; its frames upload
 * them, and completion uploads what is left before asking the navigator for the world. Tests that
 * skip the scene and call the screen's methods directly have to keep it alive themselves.
 */
#include "ScreenTest.h"

#include "app/CharacterManager.h"
#include "app/LevelManager.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/render/TextureCache.h"
#include "screens/LoadingScene.h"
#include "screens/ScreenScene.h"

#include <chrono>
#include <map>
#include <thread>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The sheets expected for every level. The lists are compared element by element, so the order
// counts as much as the names.
const std::vector<std::string> kFixed = {
    "Spritesheets/AirAnim.png",         "Spritesheets/Coin.png",         "Spritesheets/CrashedBomb.png",
    "Spritesheets/ElectricityAnim.png", "Spritesheets/ElectricityCrashAnim.png", "Spritesheets/WaterSmoke.png",
    "Spritesheets/AutomaticBullet.png", "Spritesheets/ChickenCar.png",   "Spritesheets/ElephantCar.png",
    "Spritesheets/PropellerCar.png",    "Spritesheets/Gun.png",          "Spritesheets/Powerups.png",
    "Spritesheets/PreBustAnim.png",     "Spritesheets/ShieldAnim.png"};

// Builds an enemy's dictionary with evenly spaced times: three entries give 100, 200 and 300. Zero
// entries still give a Times list, but an empty one, which stands for a kind that never appears in
// the level.
engine::ValueMap timeline(int entries) {
    engine::ValueVector times;
    for (int i = 0; i < entries; ++i) times.push_back(engine::Value(100 * (i + 1)));
    return engine::ValueMap{{"Times", engine::Value(times)}};
}

class LoadingSceneTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // One sheet for each world, so that the first path of a list tells which stage was chosen.
        // The keys are spelled as the screen looks them up.
        fixture("Files/Spritesheets.plist",
                engine::ValueMap{{"Submirine", engine::Value(engine::ValueVector{engine::Value("Stage/sea.png")})},
                                 {"CrashedShip", engine::Value(engine::ValueVector{engine::Value("Stage/wreck.png")})}});
    }
    // Nine levels, each spawning the kinds given for it (one time each).
    void levels(const std::map<int, std::vector<std::string>>& kinds) {
        engine::ValueVector table;
        for (int level = 0; level <= 8; ++level) {
            engine::ValueMap entry;
            // Every kind starts with an empty timeline, so an entry has the same keys whether or
            // not the kind spawns; the kinds given for the level then replace theirs.
            for (const char* kind : {"GreenFish", "Bomb", "Rocket", "Beetle", "EyeFish"}) {
                entry[kind] = engine::Value(timeline(0));
            }
            auto found = kinds.find(level);
            if (found != kinds.end()) {
                for (const std::string& kind : found->second) entry[kind] = engine::Value(timeline(1));
            }
            table.push_back(engine::Value(entry));
        }
        fixture("Files/Levels.plist", table);
    }
    // Joins an expected list in load order: head (stage and enemies), the fixed sheets, the three
    // sheets of the selection these tests start with, then tail, which holds the marker if there
    // is one.
    static std::vector<std::string> withFixedAndYellow(std::vector<std::string> head,
                                                       std::vector<std::string> tail = {}) {
        head.insert(head.end(), kFixed.begin(), kFixed.end());
        head.push_back("Spritesheets/Yellow.png");
        head.push_back("Spritesheets/RedBullet.png");
        head.push_back("Spritesheets/Sergeant.png");
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }
};

TEST_F(LoadingSceneTest, TheSheetListFollowsTheStageTheEnemiesTheSelectionAndTheMarker) {
    // Level 2 names its kinds in reverse, yet its list has GreenFish before Eye: the screen's
    // order counts, not the table's. Level 4 has both Bomb and Rocket and level 5 only Rocket, and
    // either way AtomicBomb.png appears once.
    levels({{2, {"EyeFish", "GreenFish"}}, {4, {"Bomb", "Rocket"}}, {5, {"Rocket"}}, {6, {"Beetle"}}});
    struct Case {
        // The level being loaded picks the stage and the enemies, while the current one picks the
        // marker. Current levels 0 and 5 expect Goldbox.png; 3 and 7, each the last of its stage,
        // expect StageComplete.png; -1 expects none, because level 0 is already open.
        int level, current;
        std::vector<std::string> expected;
    };
    // Last unlocked level 0: every current level but 0 replays nothing new,
    // so the marker depends on current + 1 being locked.
    const std::vector<Case> cases = {
        {2, 0, withFixedAndYellow({"Stage/sea.png", "Spritesheets/GreenFish.png", "Spritesheets/Eye.png"},
                                  {"Spritesheets/Goldbox.png"})},
        {3, 3, withFixedAndYellow({"Stage/sea.png"}, {"Spritesheets/StageComplete.png"})},
        {4, 5, withFixedAndYellow({"Stage/wreck.png", "Spritesheets/AtomicBomb.png"}, {"Spritesheets/Goldbox.png"})},
        {5, 7, withFixedAndYellow({"Stage/wreck.png", "Spritesheets/AtomicBomb.png"}, {"Spritesheets/StageComplete.png"})},
        {8, -1, withFixedAndYellow({"Stage/wreck.png"})},
    };
    for (const Case& c : cases) {
        // Has to be set before create, which fills the sheet list read just below.
        navigator.level = c.current;
        LoadingScene* screen = LoadingScene::create(c.level);
        ASSERT_NE(screen, nullptr);
        EXPECT_THAT(screen->getSheetList(), ElementsAreArray(c.expected)) << "level " << c.level;
    }
}

TEST_F(LoadingSceneTest, NoDriverAddsNoDriverSheetAndACarAddsItsBodyThenItsBullet) {
    levels({});
    CharacterManager::getInstance()->setSelectCarWithCarType(kCarCarroty);
    CharacterManager::getInstance()->setSelectDriverWithCarType(kDriverNone);
    navigator.level = -1;  // level 0 is unlocked: no marker
    LoadingScene* screen = LoadingScene::create(0);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string>& sheets = screen->getSheetList();
    // Guards the range below, which steps back two elements from the end.
    ASSERT_GE(sheets.size(), 2u);
    // With neither marker nor driver, the car's two sheets must close the list, body first.
    EXPECT_THAT(std::vector<std::string>(sheets.end() - 2, sheets.end()),
                ElementsAre("Spritesheets/CarrotyCar.png", "Spritesheets/BlueBullet.png"));
}

TEST_F(LoadingSceneTest, AMissingLevelTableOrBrokenEntryStillLoadsTheFixedSheets) {
    // Three kinds of damage: entry 0 is text instead of a dictionary, entry 1 has a number where
    // GreenFish's timeline belongs, and level 7 lies beyond the end of the table.
    fixture("Files/Levels.plist", engine::ValueVector{engine::Value("not a level"),
                                                      engine::Value(engine::ValueMap{{"GreenFish", engine::Value(3)}})});
    for (int level : {0, 1, 7}) {
        LoadingScene* screen = LoadingScene::create(level);
        ASSERT_NE(screen, nullptr);
        // Index 0 is the stage's sheet. The first fixed sheet directly after it shows that no
        // enemy sheet was added from the damaged data.
        EXPECT_EQ(screen->getSheetList()[1], kFixed[0]) << "level " << level;
    }
}

TEST_F(LoadingSceneTest, EveryReportCountsAndTheLastOpensTheStagesPlaySceneOnce) {
    levels({});
    struct Case {
        int level;
        const char* opened;
        const char* ambience;
    };
    // Level 3 is the last in the submarine world and 4 the first in the crashed one; 8 is the last
    // level of the table.
    for (const Case& c : {Case{3, "submarine 3", "GamePlay_BG_1"}, Case{4, "crashed 4", "GamePlay_BG_2"},
                          Case{8, "crashed 8", "GamePlay_BG_2"}}) {
        navigator.opened.clear();
        LoadingScene* screen = LoadingScene::create(c.level);
        ASSERT_NE(screen, nullptr);
        engine::Director::getInstance()->replaceSceneWithFade(ScreenScene::createHolding("LoadingScene", screen), 0);
        runFrames(20);  // inside the half second: nothing requested yet
        EXPECT_EQ(screen->getLoadedCount(), 0);
        EXPECT_THAT(navigator.opened, IsEmpty());
        // Makes 35 frames in all, past the 30 that half a second takes at 60 a second, so the
        // requests have gone out.
        runFrames(15);
        runUntilImagesReported();
        // Missing sheets (most of the list here) are reported like loaded ones.
        EXPECT_EQ(screen->getLoadedCount(), static_cast<int>(screen->getSheetList().size()));
        EXPECT_FLOAT_EQ(screen->getProgressRing()->getPercentage(), 100.0f);
        // One entry for the whole list: only the report that completes the count may open the
        // world.
        EXPECT_THAT(navigator.opened, ElementsAre(c.opened));
        EXPECT_THAT(traced({"\"sound\"", c.ambience}), ::testing::Not(IsEmpty())) << c.opened;
    }
}

TEST_F(LoadingSceneTest, APathListedTwiceIsRequestedAndCountedTwice) {
    levels({{0, {"GreenFish"}}});
    // The stage's sheet is the same file that the GreenFish enemy adds, so the path fills the
    // first two places of the list. If duplicates were counted once but listed twice, the count
    // would never reach the list's size and the level would not open.
    fixture("Files/Spritesheets.plist",
            engine::ValueMap{{"Submirine", engine::Value(engine::ValueVector{engine::Value("Spritesheets/GreenFish.png")})},
                             {"CrashedShip", engine::Value(engine::ValueVector{})}});
    LoadingScene* screen = LoadingScene::create(0);
    ASSERT_NE(screen, nullptr);
    // No scene holds the screen here, so this reference keeps it alive while frames run; the
    // release at the end balances it.
    screen->retain();
    EXPECT_EQ(screen->getSheetList()[0], screen->getSheetList()[1]);
    // Called directly, which skips the half second of waiting.
    screen->loadFile();
    runUntilImagesReported();
    EXPECT_EQ(screen->getLoadedCount(), static_cast<int>(screen->getSheetList().size()));
    EXPECT_THAT(navigator.opened, ElementsAre("submarine 0"));
    screen->release();
}

// So that the frame that opens the run only uploads, whichever world it plays in.
TEST_F(LoadingSceneTest, TheImagesTheRunLoadsItselfDecodeAheadWithTheSheets) {
    // Nine equal entries, so that both levels tried below find the same background strip in their
    // own entry.
    engine::ValueVector table(9, engine::Value(engine::ValueMap{
                                     {"Backgrounds", engine::Value(engine::ValueVector{engine::Value("Backgrounds/crashed-2.png")})}}));
    fixture("Files/Levels.plist", table);
    struct Case {
        const char* image;
        bool ahead;
    };
    const Case cases[] = {
        {"Backgrounds/crashed-2.png", true},        // the level's background strip
        {"Spritesheets/World.png", true},           // the world file's sprites, the worlds' sheet
        {"Spritesheets/CarParts.png", true},        // the selected car's asset
        {"Spritesheets/Vehicles.png", true},        // the three vehicles' assets
        {"Spritesheets/ResultScreens.png", true},   // the overlays' sheet
        {"Backgrounds/submarine-1.png", false},     // in no part of this run
    };
    // One level of each world, since the images decoded ahead must not depend on which one is
    // played.
    for (int level : {1, 8}) {
        LoadingScene* screen = LoadingScene::create(level);
        ASSERT_NE(screen, nullptr);
        for (const Case& c : cases) {
            // No frame has run since create, so whatever is found here was requested by creating
            // the screen.
            EXPECT_EQ(engine::TextureCache::getInstance()->hasPrefetched(c.image), c.ahead) << c.image << ", level " << level;
        }
    }
}

TEST_F(LoadingSceneTest, TheFramesOfTheWaitUploadWhatDecodedAhead) {
    levels({});
    LoadingScene* screen = LoadingScene::create(8);
    ASSERT_NE(screen, nullptr);
    engine::Director::getInstance()->replaceSceneWithFade(ScreenScene::createHolding("LoadingScene", screen), 0);
    // Nothing but the screen's own frames loads the worlds' sheet here.
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Decoding takes real time while frames are simulated, so each round sleeps before it runs a
    // frame. The bound turns an upload that never comes into a failed check after some seconds
    // instead of a hang.
    for (int i = 0; i < 1000 && !textures->getTextureForKey("Spritesheets/World.png"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runFrames(1);
    }
    EXPECT_NE(textures->getTextureForKey("Spritesheets/World.png"), nullptr);
    // An image leaves the decoded ones once it is uploaded, so it is never in both places.
    EXPECT_FALSE(textures->hasPrefetched("Spritesheets/World.png"));
}

// Whatever the wait managed to upload, the run finds every image decoded
// ahead cached, each uploaded in request order before it is built.
TEST_F(LoadingSceneTest, CompletionCachesWhatTheWaitHasNotUploadedBeforeTheRunOpens) {
    levels({});
    LoadingScene* screen = LoadingScene::create(8);
    ASSERT_NE(screen, nullptr);
    screen->retain();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Completion is called with no frame run before it, the extreme case in which the wait has
    // uploaded nothing.
    screen->asyncLoadCompleted();
    EXPECT_THAT(navigator.opened, ElementsAre("crashed 8"));
    for (const char* image : {"Spritesheets/World.png", "Spritesheets/CarParts.png", "Spritesheets/ResultScreens.png"}) {
        EXPECT_NE(textures->getTextureForKey(image), nullptr) << image;
        EXPECT_FALSE(textures->hasPrefetched(image)) << image;
    }
    // Nothing may be left over, not just the images named above.
    EXPECT_EQ(textures->getDecodedAheadCount(), 0u);
    screen->release();
}

TEST_F(LoadingSceneTest, TheRingShowsTheShareOfReportsSoFar) {
    levels({});
    LoadingScene* screen = LoadingScene::create(0);
    ASSERT_NE(screen, nullptr);
    const float total = static_cast<float>(screen->getSheetList().size());
    // A null texture stands for a failed load and still counts. With a list of 20 sheets, the
    // first report would put the ring at 5 percent and the second at 10.
    screen->textureImageLoaded(nullptr);
    EXPECT_FLOAT_EQ(screen->getProgressRing()->getPercentage(), 100.0f / total);
    screen->textureImageLoaded(nullptr);
    EXPECT_FLOAT_EQ(screen->getProgressRing()->getPercentage(), 200.0f / total);
    // Two reports are far fewer than the list holds, so the world must not open yet.
    EXPECT_THAT(navigator.opened, IsEmpty());
}

} // namespace
