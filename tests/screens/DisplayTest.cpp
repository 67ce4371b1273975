/*
 * Checks the displays with their swimming fish and moving scan lines: lanes per fish set, wrapping
 * at the edges, the grey effect and the use of the system's random seed. The tests make their
 * displays through display(), which hangs them on the running empty scene, and then read fish,
 * lanes and lines by slot.
 */
#include "tests/app/support/WidgetTest.h"

#include "app/EffectGreyScale.h"
#include "app/SystemRandom.h"
#include "engine/nodes/Scene.h"
#include "screens/Display.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

class DisplayTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        scene = runEmptyScene();
    }
    // On the map's scene, as the map holds its displays.
    Display* display(int fishSet) {
        Display* made = Display::create("Map/ekrani-01.png", fishSet);
        EXPECT_NE(made, nullptr);
        if (made) scene->addChild(made);
        return made;
    }
    static std::vector<float> sortedLanes(Display* display, int count) {
        std::vector<float> lanes;
        for (int slot = 0; slot < count; ++slot) lanes.push_back(display->getLane(slot));
        // Which slot gets which lane is random, so only the sorted lanes can be compared.
        std::sort(lanes.begin(), lanes.end());
        return lanes;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(DisplayTest, EachFishSetSwimsInLanesOfItsOwn) {
    struct Case {
        int set;
        std::vector<float> lanes;
    };
    // The numbers are 190 split into three or four and rounded down: 190 * 2 / 3 = 126.67 gives
    // 126.
    for (const Case& c : {Case{1, {63, 126, 190}}, Case{2, {63, 126, 190}}, Case{3, {47, 95, 142, 190}}}) {
        Display* screen = display(c.set);
        ASSERT_NE(screen, nullptr);
        EXPECT_THAT(sortedLanes(screen, static_cast<int>(c.lanes.size())), ElementsAreArray(c.lanes)) << c.set;
        for (int slot = 0; slot < static_cast<int>(c.lanes.size()); ++slot) {
            ASSERT_NE(screen->getFish(slot), nullptr) << "set " << c.set << " slot " << slot;
            EXPECT_FLOAT_EQ(screen->getFish(slot)->getPositionY(), screen->getLane(slot));
        }
        EXPECT_EQ(screen->getFish(3) != nullptr, c.set == 3);
    }
}

TEST_F(DisplayTest, FishAndScanLinesComeBackInWhenTheyHaveLeft) {
    Display* screen = display(1);
    ASSERT_NE(screen, nullptr);
    EffectSprite* fish = screen->getFish(0);
    fish->setPositionX(Display::kFishExitX + 0.01f);
    EffectSprite* line = screen->getScanLine(0);
    line->setPositionY(Display::kLineExitY + 0.01f);
    const float secondY = screen->getScanLine(1)->getPositionY();
    screen->update(1.0f);
    EXPECT_FLOAT_EQ(fish->getPositionX(), Display::kFishEntryX);
    // The lane is read after the update, so this holds whether the fish keeps its lane or gets
    // another.
    EXPECT_FLOAT_EQ(fish->getPositionY(), screen->getLane(0));
    EXPECT_FLOAT_EQ(line->getPositionY(), screen->getMask()->getContentSize().height + 50);
    EXPECT_LT(screen->getScanLine(1)->getPositionY(), secondY) << "each line wraps on its own";
}

TEST_F(DisplayTest, GreyReachesTheScreenItsFishAndItsLines) {
    // Set 3 fills slot 3 as well; the loop below reads each slot without a null check.
    Display* screen = display(3);
    ASSERT_NE(screen, nullptr);
    EffectGreyScale* grey = EffectGreyScale::create();
    screen->setEffect(grey);
    EXPECT_TRUE(screen->isGrey());
    for (int slot = 0; slot < Display::kFishSlots; ++slot) EXPECT_EQ(screen->getFish(slot)->getEffect(), grey);
    EXPECT_EQ(screen->getScanLine(1)->getEffect(), grey);
    screen->setEffect(nullptr);
    EXPECT_FALSE(screen->isGrey());
    EXPECT_EQ(screen->getFish(2)->getEffect(), nullptr);
}

TEST_F(DisplayTest, AFixedSystemSeedGivesTheSameLanesAndAMissingPictureNoDisplay) {
    SystemRandom::fixSeed(7);
    // Each call makes a new display, and a braced list is evaluated left to right, so the
    // comparison covers the lanes of two displays made in a row.
    std::vector<float> first = {display(3)->getLane(0), display(3)->getLane(1)};
    SystemRandom::fixSeed(7);
    std::vector<float> again = {display(3)->getLane(0), display(3)->getLane(1)};
    EXPECT_EQ(first, again);
    // Calls create directly, as the display() helper would record the expected null as a failure.
    EXPECT_EQ(Display::create("Map/no-such-screen.png", 1), nullptr);
}

} // namespace
