/*
 * Plays the intro comics frame by frame and checks how the screen leaves for the main menu, by
 * itself after the last comic or early through the skip button. The tests advance simulated
 * frames, then read the recording navigator, the trace and the recorded Java calls to see what
 * happened and how often. Both ways out can overlap during the closing fade, so the tests insist
 * that the menu opens and the intro is reported once.
 */
#include "ScreenTest.h"

#include "engine/menus/MenuItem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screens/ComicsScene.h"
#include "screens/ScreenScene.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ComicsSceneTest : public ScreenTest {
protected:
    ComicsScene* openComics(int number) {
        ComicsScene* comics = ComicsScene::create(number);
        // ASSERT_NE needs a void function, so a null screen is only recorded as a failure here and
        // each caller stops with its own ASSERT.
        EXPECT_NE(comics, nullptr);
        if (comics) run(ScreenScene::createHolding("ComicsScene", comics));
        return comics;
    }
    std::vector<int> comicsShown() {
        std::vector<int> numbers;
        for (const std::string& line : traced({"comics.comic", "\"loaded\":true"})) {
            // The offset 9 is the length of the quoted key with its colon, so stoi starts at the
            // first digit and stops after the last.
            numbers.push_back(std::stoi(line.substr(line.find("\"number\":") + 9)));
        }
        return numbers;
    }
    // Frames until the comic on screen has played to its end and the next is up.
    void playOneComic() { runFrames(122); }
};

TEST_F(ComicsSceneTest, TheEightComicsPlayInOrderThenFadeIntoTheMainMenuOnce) {
    ComicsScene* comics = openComics(0);
    ASSERT_NE(comics, nullptr);
    // Stops one short of the count: after seven rounds the eighth comic is up and has yet to play.
    for (int comic = 1; comic < ComicsScene::kComicCount; ++comic) {
        EXPECT_EQ(comics->getNextComic(), comic + 1);
        playOneComic();
    }
    EXPECT_THAT(comicsShown(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(navigator.opened, IsEmpty());
    playOneComic();
    runFrames(10);
    EXPECT_THAT(navigator.opened, IsEmpty()) << "the last comic fades for 1.2 s first";
    EXPECT_LT(comics->getComic()->getOpacity(), 255);
    // With the 10 frames above this makes 75, or 1.25 s at 60 frames a second, just past the fade.
    runFrames(65);
    EXPECT_THAT(navigator.opened, ElementsAre("menu"));
    EXPECT_THAT(javaCalls("Completed_Intro"), SizeIs(1));
    runFrames(200);
    EXPECT_THAT(navigator.opened, SizeIs(1));
    EXPECT_EQ(comics->getComic()->getParent(), comics) << "the faded comic stays until the scene goes";
}

TEST_F(ComicsSceneTest, SkipLeavesAtOnceStopsTheTrackAndAnotherSkipDoesNothing) {
    ComicsScene* comics = openComics(5);
    ASSERT_NE(comics, nullptr);
    EXPECT_THAT(comicsShown(), ElementsAre(1)) << "any number starts with the first comic";
    playOneComic();
    playOneComic();
    comics->getSkipButton()->activate();
    // Goes straight to the handler, so the second skip is refused whatever the disabled button
    // does with a press.
    comics->menuItemPressed(nullptr);
    EXPECT_THAT(navigator.opened, ElementsAre("menu"));
    EXPECT_FALSE(comics->getSkipButton()->isEnabled());
    EXPECT_THAT(traced({"\"sound\"", "\"op\":\"stop\""}), ::testing::Not(IsEmpty()));
    EXPECT_THAT(traced({"\"sound\"", "Bg/menu.mp3"}), ::testing::Not(IsEmpty()));
    EXPECT_THAT(traced({"\"sound\"", "Menu_BG.wav"}), ::testing::Not(IsEmpty()));
    playOneComic();
    EXPECT_THAT(comicsShown(), ElementsAre(1, 2, 3)) << "no comic comes after leaving";
}

TEST_F(ComicsSceneTest, ASkipWhoseMainMenuCannotBeMadeCanBeMadeAgain) {
    ComicsScene* comics = openComics(1);
    ASSERT_NE(comics, nullptr);
    navigator.failing = true;
    comics->getSkipButton()->activate();
    EXPECT_TRUE(comics->getSkipButton()->isEnabled());
    EXPECT_FALSE(comics->hasLeft());
    EXPECT_THAT(javaCalls("Completed_Intro"), IsEmpty());
    navigator.failing = false;
    comics->getSkipButton()->activate();
    comics->getSkipButton()->activate();
    // The navigator records the failed request too, hence two entries for three presses: one
    // failed, one that left, one ignored.
    EXPECT_THAT(navigator.opened, ElementsAre("menu", "menu"));
    EXPECT_THAT(javaCalls("Completed_Intro"), SizeIs(1));
}

TEST_F(ComicsSceneTest, SkipDuringTheLastFadeLeavesOnlyOnce) {
    ComicsScene* comics = openComics(1);
    ASSERT_NE(comics, nullptr);
    // Unlike the loop that stops before the last comic, this one plays all eight, so the fade has
    // begun when it ends.
    for (int comic = 1; comic <= ComicsScene::kComicCount; ++comic) playOneComic();
    runFrames(30);  // inside the fade
    ASSERT_THAT(navigator.opened, IsEmpty());
    comics->getSkipButton()->activate();
    // Two seconds outlast the rest of the fade, whose end would otherwise open the menu a second
    // time.
    runFrames(120);
    EXPECT_THAT(navigator.opened, ElementsAre("menu"));
    EXPECT_THAT(traced({"comics.leave"}), SizeIs(1));
    EXPECT_THAT(javaCalls("Completed_Intro"), SizeIs(1));
}

TEST_F(ComicsSceneTest, OnlyOneComicIsEverOnTheLayer) {
    ComicsScene* comics = openComics(1);
    ASSERT_NE(comics, nullptr);
    for (int comic = 1; comic <= 3; ++comic) {
        int skeletons = 0;
        // A failed cast gives null, so the comparison adds 1 for each skeleton child and 0 for the
        // skip button's menu or anything else.
        for (engine::Node* child : comics->getChildren()) skeletons += dynamic_cast<engine::SkeletonAnimation*>(child) != nullptr;
        EXPECT_EQ(skeletons, 1) << "comic " << comic;
        playOneComic();
    }
}

} // namespace
