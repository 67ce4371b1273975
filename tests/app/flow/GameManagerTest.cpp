/*
 * Drives the game manager from screen to screen and checks what ends up running, what it records
 * as current and previous, and what it does when a screen cannot be built. A test calls an open
 * method, runs frames until the fade is over, then looks at the running scene, the manager's state
 * and the trace. The recorded kind changes with the call itself, while the running scene is a
 * transition until the fade ends, so scene checks have to wait for the frames. A derived fixture
 * puts truncated content files in front of the real ones to make screens fail. Restarts within a
 * test separate what is stored from what lasts for one session.
 */
#include "FlowTest.h"

#include "engine/director/TransitionFade.h"
#include "engine/files/FileUtils.h"
#include "level/LevelScene.h"
#include "level/LevelSprite.h"
#include "play/SubmarineLayer.h"
#include "screens/LoadingScene.h"
#include "screens/MapMenu.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameManagerTest : public FlowTest {
protected:
    // Asked for anew at each use instead of being kept, because a restart in the middle of a test
    // forgets the manager.
    static GameManager& game() { return *GameManager::getInstance(); }

    // Past any fade: 0.3 s and a frame to spare.
    void settle() { runFrames(20); }

    // Returns the first direct child of the wanted type, or null when no scene runs or none
    // matches. It does not search deeper, and during a fade it sees the children of the
    // transition, so settle() comes first.
    template <class T>
    static T* childOfRunningScene() {
        if (!runningScene()) return nullptr;
        for (engine::Node* child : runningScene()->getChildren()) {
            if (T* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
};

TEST_F(GameManagerTest, TheFirstSceneRunsAtOnceAndLaterOnesFadeInOverThreeTenths) {
    engine::Scene* menu = game().openMainMenu();
    ASSERT_NE(menu, nullptr);
    runFrames(1);
    // With nothing on screen there is nothing to fade from, so one frame is enough for the menu
    // itself to be the running scene.
    EXPECT_EQ(runningScene(), menu) << "no fade before the first scene";

    game().openMapScene(false);
    runFrames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
    // A fade of 0.3 s lasts 18 frames. One has run already, so 16 more make 17 and the transition
    // must still be there; the last 3 bring the total to 20, past its end.
    runFrames(16);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(runningScene()), nullptr) << "still fading after 17 frames";
    runFrames(3);
    EXPECT_EQ(runningSceneName(), "MapMenu");
    ASSERT_NE(childOfRunningScene<MapMenu>(), nullptr);
    EXPECT_EQ(childOfRunningScene<MapMenu>()->getSelectedStage(), -1) << "no board asked for";
}

TEST_F(GameManagerTest, EachOpenRecordsTheKindThatWasCurrent) {
    struct Step {
        std::function<void()> open;
        int current, previous;
        const char* scene;
    };
    // The order of the rows matters: the previous kind in a row is the current kind of the row
    // above, and the first row starts from no scene at all.
    const std::vector<Step> steps = {
        {[] { game().openMainMenu(); }, kSceneMainMenu, kSceneNone, "MainMenu"},
        {[] { game().openMapScene(true); }, kSceneMap, kSceneMainMenu, "MapMenu"},
        {[] { game().openUpgradeBoatMenu(2); }, kSceneUpgradeBoat, kSceneMap, "UpgradeBoatMenu"},
        {[] { game().openCoinsShopScene(); }, kSceneCoinsShop, kSceneUpgradeBoat, "CoinsShopMenu"},
        {[] { game().openUpgradeCharacterMenu(); }, kSceneUpgradeCharacter, kSceneCoinsShop, "UpgradeCharacterMenu"},
        {[] { game().openSettingsScene(); }, kSceneSettings, kSceneUpgradeCharacter, "SettingsMenu"},
        {[] { game().openComicsScene(2); }, kSceneComics, kSceneSettings, "ComicsScene"},
        {[] { game().openLoadingScene(5); }, kSceneLoading, kSceneComics, "LoadingScene"},
    };
    for (const Step& step : steps) {
        step.open();
        // The kinds are compared before the fade has run, since the manager records them when the
        // screen is opened and not when it becomes visible.
        EXPECT_EQ(game().getCurrentSceneType(), step.current);
        EXPECT_EQ(game().getPreviousSceneType(), step.previous);
        settle();
        EXPECT_EQ(runningSceneName(), step.scene);
    }
    // The trace holds a line for each of the steps, so the last one belongs to the loading screen.
    EXPECT_THAT(traced({"\"navigate\""}).back(), ::testing::HasSubstr("\"kind\":\"Loading\",\"previous\":\"Comics\""));
}

TEST_F(GameManagerTest, EveryLevelScreenIsBuiltFromItsGeneratedSceneFileThroughTheLevelRuntime) {
    struct Screen {
        std::function<void()> open;
        const char* file;
    };
    const std::vector<Screen> screens = {
        {[] { game().openMainMenu(); }, "Levels/MainMenuScene.lvplist"},
        {[] { game().openSettingsScene(); }, "Levels/SettingsScene.lvplist"},
        {[] { game().openUpgradeBoatMenu(1); }, "Levels/UpgradeBoatScene.lvplist"},
        {[] { game().openUpgradeCharacterMenu(); }, "Levels/UpgradeCharacterScene.lvplist"},
        {[] { game().openCoinsShopScene(); }, "Levels/CoinsShop.lvplist"},
        {[] { game().openSubmirine(0); }, "Levels/submarine.lvplist"},
        {[] { game().openCrashedShip(4); }, "Levels/crashed.lvplist"},
    };
    for (const Screen& screen : screens) {
        screen.open();
        settle();
        // The cast succeeds only after the fade, when the level scene has taken the transition's
        // place.
        auto* scene = dynamic_cast<LevelScene*>(runningScene());
        ASSERT_NE(scene, nullptr) << screen.file;
        EXPECT_EQ(scene->getName(), screen.file);
        EXPECT_NE(scene->getGameWorldNode(), nullptr);
        EXPECT_NE(scene->getBackUINode(), nullptr);
        EXPECT_NE(scene->getUINode(), nullptr);
        EXPECT_GT(scene->getChildrenOfType<LevelSprite>()->count(), 0u) << screen.file;
        const std::vector<std::string> loads = traced({"\"event\":\"level\"", screen.file});
        // Each file is opened once in this test, so exactly one load line may name it. That line
        // must report success with an empty message list, so a scene that loads with complaints
        // fails here too.
        ASSERT_EQ(loads.size(), 1u) << screen.file;
        EXPECT_THAT(loads[0], ::testing::HasSubstr("\"loaded\":true"));
        EXPECT_THAT(loads[0], ::testing::HasSubstr("\"messages\":[]"));
    }
}

TEST_F(GameManagerTest, TheLoadingScreenStopsAtTheEndlessLevelAndThenOpensItsWorld) {
    struct Case {
        int asked, loaded;
        const char* world;
        bool endless;
        const char* ambience;
    };
    // The level asked for is capped at 8, the endless one: 12 loads 8, while 3 and 4 load as
    // asked. The level also decides which world file and which ambience the run gets.
    const std::vector<Case> cases = {
        {3, 3, "Levels/submarine.lvplist", false, "Sounds/GamePlay_BG_1.wav"},
        {4, 4, "Levels/crashed.lvplist", false, "Sounds/GamePlay_BG_2.wav"},
        {12, 8, "Levels/crashed.lvplist", true, "Sounds/GamePlay_BG_2.wav"},
    };
    for (const Case& c : cases) {
        // Two rows share an ambience file and the trace keeps growing, so the count from before is
        // taken and exactly one more is expected.
        std::size_t preloads = traced({"\"op\":\"preload\"", c.ambience}).size();
        game().openLoadingScene(c.asked);
        settle();
        LoadingScene* loading = childOfRunningScene<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getLevelIndex(), c.loaded) << "asked for " << c.asked;

        // The delay is given in seconds; times 60 it becomes the number of frames to run before
        // the preloading is due.
        runFrames(static_cast<int>(LoadingScene::kLoadDelay * 60));
        EXPECT_EQ(traced({"\"op\":\"preload\"", c.ambience}).size(), preloads + 1) << "the level's sounds";
        // The sheets decode on the loader's thread: wait for their reports, boundedly.
        for (int i = 0; i < 600 && !dynamic_cast<SubmarineLayer*>(runningScene()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runFrames(1);
        }
        // The play layer is the scene itself, not a child of it, so the running scene is cast
        // directly.
        auto* play = dynamic_cast<SubmarineLayer*>(runningScene());
        ASSERT_NE(play, nullptr) << "level " << c.loaded;
        EXPECT_EQ(play->getWorldFile(), c.world);
        EXPECT_EQ(play->isEndless(), c.endless);
        engine::ValueVector levels = engine::FileUtils::getInstance()->getValueVectorFromFile("Files/Levels.plist");
        // Stops the test before the table is indexed past its end in the next check.
        ASSERT_LT(c.loaded, static_cast<int>(levels.size()));
        EXPECT_TRUE(play->getLevelMap() == levels[c.loaded].asValueMap()) << "the run plays its own entry";
        EXPECT_EQ(game().getCurrentLevelIndex(), c.loaded);
        EXPECT_EQ(game().getRunningGameScene(), play);
    }
    // Leaving for the map must clear the manager's pointer to the play scene, or callers would go
    // on treating a finished run as the current one.
    game().openMapScene(true);
    EXPECT_EQ(game().getRunningGameScene(), nullptr);
}

TEST_F(GameManagerTest, ALevelOutsideTheTableGoesBackButStillCountsAsTheHelpShown) {
    game().openMapScene(false);
    settle();
    ASSERT_TRUE(game().isHelpEnable());
    // One index past the table and one below zero cover both ends. Each number appears in its own
    // error message, so exactly one error is expected per round although the trace keeps the
    // earlier one.
    for (int level : {11, -1}) {
        game().openCrashedShip(level);
        settle();
        EXPECT_EQ(runningSceneName(), "MapMenu") << level;
        EXPECT_EQ(game().getRunningGameScene(), nullptr);
        EXPECT_EQ(game().getCurrentSceneType(), kSceneMap) << "the map came back";
        EXPECT_THAT(traced({"\"event\":\"error\"", "level " + std::to_string(level) + " is not in the level table"}),
                    ::testing::SizeIs(1));
    }
    // The help counts as shown even though neither run was opened, and this is written to the
    // store as 1.
    EXPECT_FALSE(game().isHelpEnable());
    EXPECT_EQ(store()->getIntegerForKey("HelpDisable"), 1);

    // Switching the help back on changes the running session only. The store still holds 1, so
    // after the restart the help is off again.
    game().setHelpEnable();
    EXPECT_TRUE(game().isHelpEnable());
    restart();
    EXPECT_FALSE(game().isHelpEnable()) << "the replayed help is not stored";
}

// Damaged copies of the content's files, found before the content's own.
class DamagedScreenTest : public GameManagerTest {
protected:
    // The flag puts the folder at the front of the search paths, so a damaged copy hides the real
    // file of the same name; files without a copy are still found in the content.
    void SetUp() override {
        GameManagerTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(damaged(), true);
    }
    std::string damaged() const { return folder + "damaged/"; }
    // The file cut to its first half.
    void damage(const std::string& file) const {
        std::ifstream in(std::string(GAME_CONTENT_DIR) + "/" + file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::create_directories(std::filesystem::path(damaged() + file).parent_path());
        std::ofstream(damaged() + file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        // Looked-up paths are cached. Without the purge a file that was already opened would still
        // resolve to the intact one.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // Removes all the damaged copies at once and purges again, so that no cached path points to a
    // deleted file.
    void repair() const {
        std::filesystem::remove_all(damaged());
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
};

TEST_F(DamagedScreenTest, AScreenThatCannotBeBuiltGoesBackToTheLastScreenThePlayerActedOn) {
    struct Case {
        const char* file;
        std::function<void()> open;
        const char* failed;
        // Opened first, successfully: the screen gone back to.
        std::function<void()> before;
        int back;
        const char* backScene;
    };
    const auto map = [] { game().openMapScene(false); };
    // The rows build on each other. The last one opens the comics first but expects the upgrade
    // screen, which is the screen the row above came back to; moving or removing that row changes
    // what the last one must expect.
    const std::vector<Case> cases = {
        {"Levels/SettingsScene.lvplist", [] { game().openSettingsScene(); }, "Settings", map, kSceneMap, "MapMenu"},
        {"Files/Levels.plist", [] { game().openSubmirine(0); }, "Gameplay", map, kSceneMap, "MapMenu"},
        {"Levels/UpgradeBoatScene.lvplist", [] { game().openUpgradeBoatMenu(1); }, "UpgradeBoat", map, kSceneMap,
         "MapMenu"},
        {"Files/Levels.plist", [] { game().openCrashedShip(4); }, "Gameplay", [] { game().openUpgradeCharacterMenu(); },
         kSceneUpgradeCharacter, "UpgradeCharacterMenu"},
        // A screen the player does not act on is never gone back to.
        {"Levels/CoinsShop.lvplist", [] { game().openCoinsShopScene(); }, "CoinsShop",
         [] { game().openComicsScene(0); }, kSceneUpgradeCharacter, "UpgradeCharacterMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.before();
        settle();
        // The file is damaged only once the screen to go back to is up, so that this screen loads
        // from intact content.
        damage(c.file);
        c.open();
        settle();
        EXPECT_EQ(runningSceneName(), c.backScene);
        EXPECT_EQ(game().getCurrentSceneType(), c.back);
        EXPECT_EQ(game().getRunningGameScene(), nullptr);
        // Two rows fail under the same kind, so the trace may already hold a matching line; the
        // check asks for at least one and not for exactly one.
        EXPECT_THAT(traced({"\"event\":\"navigate.failed\"", c.failed}), ::testing::Not(IsEmpty()));
        EXPECT_THAT(traced({"\"event\":\"error\"", std::string("the ") + c.failed + " screen cannot be built; back to"}),
                    ::testing::Not(IsEmpty()));
        EXPECT_FALSE(game().isStranded());
        repair();
    }
    // The map was opened successfully in the first row, so none of the later failures counts as a
    // failure of the first scene.
    EXPECT_FALSE(game().firstSceneFailed());
}

TEST_F(DamagedScreenTest, AFirstScreenThatCannotBeBuiltGoesToTheMainMenuOrLeavesTheGameStranded) {
    // The main menu is the screen of last resort. When it is itself the one that fails, there is
    // nowhere left to go: the call returns null and the game is stranded.
    damage("Levels/MainMenuScene.lvplist");
    EXPECT_EQ(game().openMainMenu(), nullptr);
    EXPECT_TRUE(game().firstSceneFailed());
    EXPECT_TRUE(game().isStranded()) << "the main menu is the last screen to go back to";
    EXPECT_THAT(traced({"\"event\":\"navigate.stranded\"", "MainMenu"}), ::testing::SizeIs(1));

    restart();
    repair();
    // The other outcome, after a restart with intact files: level 99 is not in the table and no
    // earlier screen exists, so the main menu opens. The first scene still counts as failed, but
    // the game is not stranded.
    game().openCrashedShip(99);
    settle();
    EXPECT_TRUE(game().firstSceneFailed());
    EXPECT_FALSE(game().isStranded());
    EXPECT_EQ(runningSceneName(), "MainMenu");
    EXPECT_EQ(game().getCurrentSceneType(), kSceneMainMenu);
}

TEST_F(GameManagerTest, TriesOfTheFirstTwoLevelsAreCountedTwentyTimesASession) {
    // Each run also reports its start; only the tries are looked at here.
    auto tries = [this] {
        std::vector<std::string> counted;
        // Taking the calls also empties the list, so each use of this helper sees only what was
        // reported since the one before.
        for (const std::string& call : java.takeCalls()) {
            if (call.find("_tries_") != std::string::npos) counted.push_back(call);
        }
        return counted;
    };
    std::vector<std::string> expected;
    for (int count = 1; count <= 20; ++count) expected.push_back("logEvent(Level1_tries_" + std::to_string(count) + "_times)");
    // Opens the first level once more than is counted. The 21st try must add no line, which leaves
    // the twenty expected ones numbered 1 to 20.
    for (int open = 0; open < 21; ++open) game().openSubmirine(0);
    EXPECT_EQ(tries(), expected);

    game().openSubmirine(1);
    game().openCrashedShip(0);
    game().openSubmirine(2);
    // Index 1 is reported as Level2. Index 0 has used up its twenty, and index 2 lies beyond the
    // two counted levels, so one line remains of the three opens.
    EXPECT_THAT(tries(), ElementsAre("logEvent(Level2_tries_1_times)"));

    restart();
    game().openSubmirine(0);
    EXPECT_THAT(tries(), ElementsAre("logEvent(Level1_tries_1_times)")) << "counted anew each start";
}

} // namespace
