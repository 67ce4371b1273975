/*
 * Runs the application delegate inside the test process and checks the launch, the move to the
 * background and back, and the loss of focus. The usual order is to prepare the store or the
 * device's answers, call start(), and then compare the running scene, the stored values, the
 * sounds and the calls made to the platform. Stored values decide what a launch does: the comics
 * counter picks the first scene, and the help flag decides whether a run begins with its tutorial.
 * Both therefore have to be set before the call that reads them. A restart keeps the store but
 * forgets the managers, which is how later launches are played through.
 */
#include "FlowTest.h"

#include "app/CoinsManager.h"
#include "engine/audio/AudioEngine.h"
#include "app/flow/AppDelegate.h"
#include "platform/FeaturedAppManager.h"
#include "play/GameplayLayer.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class StartupTest : public FlowTest {
protected:
    // The context attributes come first because a view made during the launch takes them over. A
    // failed launch ends only this helper, not the test that called it, so the checks after it
    // still run.
    void start() {
        delegate.initGLContextAttrs();
        ASSERT_TRUE(delegate.applicationDidFinishLaunching());
        // The configuration download ends on a Java thread; its callback
        // reaches the engine thread with the next frame.
        java.awaitJavaThreads();
        runFrames(1);
    }

    // The id the audio engine gave the sound of the file, from the trace.
    int soundIdOf(const std::string& file) const {
        std::vector<std::string> plays = traced({"\"op\":\"play\"", file});
        if (plays.empty()) return -2;
        const std::string& line = plays.back();
        std::size_t at = line.find("\"id\":");
        return at == std::string::npos ? -2 : std::stoi(line.substr(at + 5));
    }

    static int counter() { return store()->getIntegerForKey("SHOW_COMICS_COUNTER"); }

    // One delegate serves the whole test, also across restarts; the state that a restart resets
    // lies in the managers.
    AppDelegate delegate;
};

TEST_F(StartupTest, AFreshInstallGetsTheGiftTheDefaultVolumesAndTheComics) {
    start();
    EXPECT_EQ(CoinsManager::getInstance()->getCoinsCount(), 150);
    EXPECT_EQ(store()->getIntegerForKey("DEFOUlT_COIN"), 1);
    EXPECT_THAT(traced({"app.volumes"}), ElementsAre(HasSubstr("\"music\":0.28")));
    EXPECT_THAT(traced({"app.volumes", "\"effects\":0.8"}), SizeIs(1));
    EXPECT_EQ(runningSceneName(), "ComicsScene");
    EXPECT_EQ(GameManager::getInstance()->getCurrentSceneType(), kSceneComics);
    EXPECT_EQ(counter(), 1);
    EXPECT_THAT(traced({"Sounds/Bg/menu.mp3"}), IsEmpty()) << "the comics bring their own track";
    EXPECT_THAT(traced({"app.launched"}), SizeIs(1));

    // The colour channels and alpha have 8 bits each, with 24 for depth and 8 for the stencil;
    // comparing them as one list shows all six values when one differs.
    engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize(), engine::Size(1138, 640));
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(director->isDisplayStats());

    // The platform hears of the start, and the launch callback runs its checks.
    std::vector<std::string> calls = java.takeCalls();
    // These calls come from the launch and its callback, which is why start() waits for the Java
    // threads and runs a frame before returning.
    EXPECT_THAT(calls, Contains("gameServicesSignIn()"));
    EXPECT_THAT(calls, Contains("appLunch()"));
    EXPECT_EQ(store()->getIntegerForKey("AppRateusCount"), 1);
}

TEST_F(StartupTest, WithoutAViewTheStartMakesOneWithTheGamesTitle) {
    // Takes away the view the fixture provides, so that the launch has to make its own.
    engine::Director::getInstance()->setOpenGLView(nullptr);
    start();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Morvantis");
}

TEST_F(StartupTest, TheComicsOpenOnTheFirstFiveStartsAndTheMainMenuAfter) {
    for (int launch = 1; launch <= 7; ++launch) {
        SCOPED_TRACE("start " + std::to_string(launch));
        if (launch > 1) restart();
        // The trace runs on across the restarts, so the menu music of this start is the difference
        // between the counts before and after it.
        std::size_t menuMusicBefore = traced({"\"op\":\"play\"", "Sounds/Bg/menu.mp3"}).size();
        start();
        EXPECT_EQ(CoinsManager::getInstance()->getCoinsCount(), 150) << "the gift comes once";
        bool comics = launch <= 5;
        EXPECT_EQ(runningSceneName(), comics ? "ComicsScene" : "MainMenu");
        // The counter rises with each showing of the comics and stops at 5: the sixth and seventh
        // starts leave it there.
        EXPECT_EQ(counter(), std::min(launch, 5));
        std::size_t menuMusic = traced({"\"op\":\"play\"", "Sounds/Bg/menu.mp3", "\"loop\":true"}).size();
        EXPECT_EQ(menuMusic - menuMusicBefore, comics ? 0u : 1u);
        // This count is taken over all starts so far, without a difference: none up to the fifth,
        // one at the sixth, two at the seventh.
        EXPECT_EQ(traced({"\"op\":\"play\"", "Sounds/Menu_BG.wav", "\"loop\":true"}).size(), launch <= 5 ? 0u : launch - 5u);
    }
}

// The start asks for the featured-app splash over the main menu; once the
// menu has given way, a picture still on its way must not reach it.
TEST_F(StartupTest, TheMainMenuIsTheSplashParentOnlyWhileItIsUp) {
    // A counter of 5 makes this the start of a player who has seen the comics, so the main menu
    // comes up directly.
    store()->setIntegerForKey("SHOW_COMICS_COUNTER", 5);
    start();
    ASSERT_EQ(runningSceneName(), "MainMenu");
    EXPECT_EQ(FeaturedAppManager::getInstance()->getParent(), runningScene());
    GameManager::getInstance()->openMapScene(false);
    // Half a second, longer than the 0.3 s fade, so the menu has been replaced by the time the
    // parent is read.
    runFrames(30);
    EXPECT_EQ(runningSceneName(), "MapMenu");
    EXPECT_EQ(FeaturedAppManager::getInstance()->getParent(), nullptr);
}

TEST_F(StartupTest, TheDeviceAnswerChoosesTheAssetSet) {
    struct Case {
        const char* lowResolution;
        const char* folder;
        const char* otherFolder;
        float scale;
    };
    for (const Case& c : {Case{"true", "/sd/", "/hd/", 0.5f}, Case{"false", "/hd/", "/sd/", 1.0f}}) {
        restart();
        // The answer has to be ready before the launch, which picks the folder and the matching
        // scale: half size with the sd pictures, full size with hd. The two always change
        // together, or the pictures would appear at the wrong size.
        java.answer("isSdDevice", c.lowResolution);
        start();
        std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        ASSERT_FALSE(paths.empty());
        EXPECT_THAT(paths.front(), ::testing::EndsWith(c.folder));
        EXPECT_THAT(paths, ::testing::Not(Contains(::testing::EndsWith(c.otherFolder))));
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), c.scale);
    }
}

TEST_F(StartupTest, BackgroundHoldsThePlaySceneTheSoundsAndTheFramesUntilForeground) {
    store()->setIntegerForKey("SHOW_COMICS_COUNTER", 5);
    // Without the tutorial the run moves at once, and only a moving run pauses.
    store()->setIntegerForKey("HelpDisable", 1);
    start();
    // Both ids are read while the main menu is up. They stay usable after the scene changes and
    // let each sound be followed on its own.
    int music = soundIdOf("Sounds/Bg/menu.mp3");
    int ambience = soundIdOf("Sounds/Menu_BG.wav");
    ASSERT_GE(music, 0);
    ASSERT_GE(ambience, 0);
    GameManager::getInstance()->openSubmirine(0);
    runFrames(20);
    // Held here: the manager does not keep the play scene once the map replaces it.
    engine::RefPtr<GameplayLayer> play = GameManager::getInstance()->getRunningGameScene();
    ASSERT_NE(play.get(), nullptr);
    engine::AudioEngine::pause(ambience);  // paused before: stays paused on return
    java.takeCalls();

    delegate.applicationDidEnterBackground();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(play->isPauseMenuShown());
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PAUSED);
    // The counter is compared instead of the time: with the director stopped, five requested
    // frames must not add a single one.
    uint64_t frames = director->getTotalFrames();
    runFrames(5);
    EXPECT_EQ(director->getTotalFrames(), frames) << "no frames in the background";

    int returns = store()->getIntegerForKey("FAAppWillEnterForegroundIndex");
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PLAYING);
    // Coming back resumes what the background paused and nothing else. The music played before and
    // plays again; the ambience was already paused and stays so.
    EXPECT_EQ(engine::AudioEngine::getState(ambience), engine::AudioEngine::AudioState::PAUSED);
    EXPECT_TRUE(play->isPauseMenuShown()) << "the player resumes from the pause menu";
    EXPECT_EQ(store()->getIntegerForKey("FAAppWillEnterForegroundIndex"), returns + 1) << "the splash counts returns";
    // One frame adds exactly one, so the frames missed in the background are not made up for.
    runFrames(1);
    EXPECT_EQ(director->getTotalFrames(), frames + 1);

    // Off the play scene only the sounds and frames stop.
    GameManager::getInstance()->openMapScene(false);
    runFrames(20);
    delegate.applicationDidEnterBackground();
    EXPECT_EQ(GameManager::getInstance()->getRunningGameScene(), nullptr) << "no play scene is left to pause";
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PAUSED);
}

TEST_F(StartupTest, ResigningActiveHoldsThePlaySceneAndTheSoundsButKeepsTheFrames) {
    store()->setIntegerForKey("SHOW_COMICS_COUNTER", 5);
    store()->setIntegerForKey("HelpDisable", 1);
    start();
    int music = soundIdOf("Sounds/Bg/menu.mp3");
    GameManager::getInstance()->openSubmirine(0);
    runFrames(20);
    GameplayLayer* play = GameManager::getInstance()->getRunningGameScene();
    ASSERT_NE(play, nullptr);

    delegate.applicationWillResignActive();
    // This is the difference from going to the background: the sounds and the run are held, but
    // the director goes on drawing, so the pause menu stays visible.
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(play->isPauseMenuShown());
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PAUSED);
}

TEST_F(StartupTest, LoadingTheLibraryLogsAndRegistersTheDelegate) {
    // Calls the function that runs when the library is loaded. It leaves its delegate registered
    // as the application, and the test deletes that object at the end because nothing else here
    // does.
    engine_library_entry(nullptr);
    engine::Application* registered = engine::Application::getInstance();
    EXPECT_NE(dynamic_cast<AppDelegate*>(registered), nullptr);
    EXPECT_THAT(loggedUnder("main"), SizeIs(1));
    delete registered;
}

} // namespace
