/*
 * Follows the featured-app splash from its trigger to its closing. A launch, a return to the
 * foreground or a direct call asks for it; a picture that is missing or of another version than
 * the configured one is downloaded first, and its completion stores SPLASH_VERSION and puts a
 * SplashLayer on the given parent or the running scene. While the layer is up the scene's button
 * is disabled. The tests change versions and periods through configure and end the downloads with
 * deliverPicture.
 */
#include "platform/FeaturedAppManager.h"

#include "FakeDownloadService.h"
#include "SplashFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"

#include <climits>

namespace {

class FeaturedAppManagerTest : public SplashFixture {
protected:
    // Completes the latest picture download: with the picture, or as a
    // failure that leaves nothing on disk.
    void deliverPicture(bool success = true) {
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_FALSE(service.requests.empty());
        service.complete(service.last(), success, success ? readFile(picturePath) : "");
    }
    // Works only while the picture still has to be fetched: once it is current on disk,
    // showFeaturedApp sends no request to answer.
    void showWithPicture() {
        manager->showFeaturedApp();
        deliverPicture();
        ASSERT_EQ(splashes().size(), 1u);
    }

    FakeDownloadService service;
};

struct TriggerCase {
    const char* name;
    bool foreground;
    // Zero switches the trigger off, and its counter is then not written either.
    int period;
    std::vector<int> consideredAt;  // 1-based events that ask for the splash
};

class FeaturedAppTriggers : public FeaturedAppManagerTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(FeaturedAppTriggers, CountEventsAndConsiderTheSplashEveryPeriod) {
    const TriggerCase& c = GetParam();
    const char* periodKey = c.foreground ? "AppWillEnterForeground" : "AppDidFinishLaunching";
    const char* counterKey = c.foreground ? "FAAppWillEnterForegroundIndex" : "FAAppDidFinishLaunchingIndex";
    configure([&](engine::ValueMap& featured) { featured[periodKey] = c.period; });
    std::vector<int> considered;
    for (int event = 1; event <= 6; ++event) {
        // A new request is the sign that the splash was considered. No picture arrives in this
        // test, so each consideration has to ask for it again.
        const std::size_t before = service.requests.size();
        c.foreground ? manager->appWillEnterForeground() : manager->appDidFinishLaunching();
        if (service.requests.size() != before) {
            considered.push_back(event);
            // Ends the request as failed. Left open, it would absorb the next ask, and with a
            // period of 2 the consideration at event 4 would go unnoticed.
            deliverPicture(false);
        }
        if (c.period != 0) {
            // The counter runs on and does not restart at the period: with a period of 2 it reads
            // 3 after event 3, and the splash is considered at 2, 4 and 6.
            EXPECT_EQ(store()->getIntegerForKey(counterKey), event);
        }
    }
    EXPECT_EQ(considered, c.consideredAt);
    if (c.period == 0) {
        EXPECT_EQ(store()->getIntegerForKey(counterKey, -1), -1) << "the counter must stay unwritten";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FeaturedAppTriggers,
                         testing::Values(TriggerCase{"LaunchEverySecond", false, 2, {2, 4, 6}},
                                         TriggerCase{"ForegroundEveryThird", true, 3, {3, 6}},
                                         TriggerCase{"LaunchNever", false, 0, {}},
                                         TriggerCase{"ForegroundNever", true, 0, {}}),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

TEST_F(FeaturedAppManagerTest, AMissingPictureIsDownloadedOnceThenShownOverTheRunningScene) {
    manager->showFeaturedApp();
    manager->showFeaturedApp();  // asked again while the picture is on its way
    manager->shouldShowFeaturedApp();
    ASSERT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(service.last().url, "https://splash.example.com/featured-hd.png");
    EXPECT_EQ(service.last().path, engine::FileUtils::getInstance()->getWritablePath() + "featuredApp/featured.png");
    EXPECT_TRUE(splashes().empty());

    deliverPicture();
    EXPECT_EQ(store()->getIntegerForKey("SPLASH_VERSION"), 1);
    ASSERT_EQ(splashes().size(), 1u);
    SplashLayer* splash = splashes().front();
    // The highest possible order keeps siblings with a lower one beneath the splash.
    EXPECT_EQ(splash->getLocalZOrder(), INT_MAX);
    EXPECT_TRUE(manager->isSplashShown());
    EXPECT_FALSE(sceneButton->isEnabled());
    EXPECT_EQ(splash->getSplash()->getContentSize(), engine::Size(kPictureWidth, kPictureHeight));

    manager->showFeaturedApp();  // ready picture, already up: no download, no second splash
    EXPECT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(splashes().size(), 1u);
}

TEST_F(FeaturedAppManagerTest, AFailedDownloadShowsNothingAndTheNextAskTriesAgain) {
    manager->showFeaturedApp();
    deliverPicture(false);
    EXPECT_TRUE(splashes().empty());
    // The stored version stays at 0, so the picture still counts as outdated and the next ask
    // downloads again.
    EXPECT_EQ(store()->getIntegerForKey("SPLASH_VERSION"), 0);
    manager->showFeaturedApp();
    EXPECT_EQ(service.requests.size(), 2u);
}

TEST_F(FeaturedAppManagerTest, ANewVersionReplacesThePictureOnDisk) {
    showWithPicture();
    // The first splash has to be closed, because an ask made while one is up shows nothing new.
    tap(noButton().x, noButton().y);
    ASSERT_TRUE(splashes().empty());

    // deliverPicture reads its bytes from this file, so the next download brings a picture of this
    // size and the last check can recognise it.
    engine::testing::writeSolidPng(picturePath, 200, 100, engine::Color4B(250, 200, 0, 255));
    configure([](engine::ValueMap& featured) { featured["SpashVersion"] = 2; });
    EXPECT_TRUE(manager->newSpashAvailabale());
    manager->showFeaturedApp();
    EXPECT_TRUE(splashes().empty()) << "the outdated picture must not be shown";
    ASSERT_EQ(service.requests.size(), 2u);
    deliverPicture();
    EXPECT_EQ(store()->getIntegerForKey("SPLASH_VERSION"), 2);
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_EQ(splashes().front()->getSplash()->getContentSize(), engine::Size(200, 100));
}

TEST_F(FeaturedAppManagerTest, AVersionConfiguredWhileThePictureIsOnItsWayIsFetchedAfterIt) {
    manager->showFeaturedApp();
    configure([](engine::ValueMap& featured) { featured["SpashVersion"] = 2; });
    manager->showFeaturedApp();
    ASSERT_EQ(service.requests.size(), 1u);

    deliverPicture();  // the first version's picture
    EXPECT_EQ(store()->getIntegerForKey("SPLASH_VERSION"), 1);
    EXPECT_TRUE(splashes().empty()) << "the older picture must not pass for the new version";
    // The completion itself sends this second request: it stored version 1, while the
    // configuration by now wants 2.
    ASSERT_EQ(service.requests.size(), 2u);

    deliverPicture();
    EXPECT_EQ(store()->getIntegerForKey("SPLASH_VERSION"), 2);
    EXPECT_EQ(splashes().size(), 1u);
}

TEST_F(FeaturedAppManagerTest, APictureThatDoesNotDecodeIsDroppedAndFetchedAgain) {
    manager->showFeaturedApp();
    service.complete(service.last(), true, "<html>not a picture</html>");
    EXPECT_TRUE(splashes().empty());
    EXPECT_FALSE(manager->isSplashShown());
    // If the undecodable file stayed and passed for current, later asks would keep finding it and
    // never fetch a usable picture.
    EXPECT_FALSE(std::filesystem::exists(manager->getPicturePath()));
    EXPECT_TRUE(manager->newSpashAvailabale());
    // A splash that could not be built must not leave the scene with its button disabled.
    EXPECT_TRUE(sceneButton->isEnabled());

    manager->showFeaturedApp();
    ASSERT_EQ(service.requests.size(), 2u);
    deliverPicture();
    EXPECT_EQ(splashes().size(), 1u);
}

TEST_F(FeaturedAppManagerTest, APeriodicTriggerWhileUpDoesNotStackASecondSplash) {
    // With a period of 1, every return to the foreground asks for the splash.
    configure([](engine::ValueMap& featured) { featured["AppWillEnterForeground"] = 1; });
    showWithPicture();
    manager->appWillEnterForeground();
    EXPECT_EQ(splashes().size(), 1u);
    EXPECT_TRUE(manager->isSplashShown());
}

struct CloseCase {
    const char* name;
    // A function and not a value, so the point is worked out when the test runs and not when the
    // table is built, before any fixture exists.
    engine::Vec2 (*where)();
};

class SplashClosing : public FeaturedAppManagerTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(SplashClosing, EveryWayOutRemovesTheSplashAndGivesTheSceneItsButtonsBack) {
    showWithPicture();
    const engine::Vec2 at = GetParam().where();
    tap(at.x, at.y);
    EXPECT_TRUE(splashes().empty());
    EXPECT_FALSE(manager->isSplashShown());
    EXPECT_TRUE(sceneButton->isEnabled());
    runFrames(1);  // the closed layer goes with the frame's pool

    manager->shouldShowFeaturedApp();  // the back key shows it again at once, from disk
    EXPECT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(splashes().size(), 1u);
}

// The button helpers are passed as plain function pointers, so they have to be static, and the
// lambda may capture nothing.
INSTANTIATE_TEST_SUITE_P(Table, SplashClosing,
                         testing::Values(CloseCase{"No", &FeaturedAppManagerTest::noButton},
                                         CloseCase{"Yes", &FeaturedAppManagerTest::yesButton},
                                         CloseCase{"Outside", [] { return engine::Vec2(60, 600); }}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(FeaturedAppManagerTest, TheSplashGoesOnTheGivenParentOnce) {
    engine::Scene* other = engine::Scene::create();
    manager->setParent(other);
    manager->showFeaturedApp();
    deliverPicture();
    // The splash went to a scene that is not the running one, so splashes finds none.
    EXPECT_TRUE(splashes().empty());
    EXPECT_EQ(other->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<SplashLayer*>(other->getChildren().at(0)), nullptr);
}

// The menu that asked for the splash may be gone when the picture arrives:
// the splash then goes on the scene that runs, never on the freed one.
TEST_F(FeaturedAppManagerTest, APictureArrivingAfterItsSceneLeftGoesOnTheRunningScene) {
    // The RefPtr keeps the scene alive after the director has let go of it, which leaves the
    // moment of its release to the test.
    engine::RefPtr<engine::Scene> menu = engine::Scene::create();
    director()->replaceScene(menu.get());
    // Lets the replacement take effect, so the menu is really the running scene before it becomes
    // the parent.
    runFrames(1);
    manager->setParent(menu.get());
    manager->showFeaturedApp();
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    runFrames(2);
    // The parent is forgotten as soon as its scene leaves, while the RefPtr still holds it;
    // waiting for the release would be later than needed.
    EXPECT_EQ(manager->getParent(), nullptr);
    menu = nullptr;  // the menu is freed before the picture arrives
    engine::AutoreleasePool::current().drain();

    deliverPicture();
    ASSERT_EQ(next->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<SplashLayer*>(next->getChildren().at(0)), nullptr);
}

TEST_F(FeaturedAppManagerTest, AParentFreedBeforeItEverRanIsForgotten) {
    engine::RefPtr<engine::Scene> never = engine::Scene::create();
    manager->setParent(never.get());
    never = nullptr;
    // Clearing the RefPtr is not enough while the autorelease pool may still hold the scene;
    // draining gives up that reference too.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(manager->getParent(), nullptr);
    // With the parent forgotten, the splash has to land on the running scene, where this helper
    // looks for it.
    showWithPicture();
}

TEST_F(FeaturedAppManagerTest, WithNoSceneAtAllNothingIsShown) {
    // Showing and closing the splash once leaves a current picture on disk, so the call after the
    // reset needs no download and gets as far as looking for a scene.
    showWithPicture();
    tap(noButton().x, noButton().y);
    engine::Director::reset();
    manager->showFeaturedApp();
    EXPECT_FALSE(manager->isSplashShown());
}

TEST_F(FeaturedAppManagerTest, ASplashTakenDownWithItsSceneDoesNotBlockTheNextOne) {
    showWithPicture();
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    runFrames(2);
    // No tap closed this splash. Leaving with its scene has to clear the shown state as well, or
    // the next ask would be taken for a repeat.
    EXPECT_FALSE(manager->isSplashShown());
    manager->showFeaturedApp();
    // The picture is already current, so the splash appears within the call, without a delivery.
    EXPECT_EQ(next->getChildrenCount(), 1u);
}

} // namespace
