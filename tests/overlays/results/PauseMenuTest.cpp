/*
 * Opens the pause menu over a running scene, presses its buttons and switches, and checks the
 * notices to its owner, the analytics events, the sounds and the settings. builtMenu gives a
 * hidden menu with the recorder attached; shownMenu goes on to slide it in and discards the
 * notices and events of that, so a case lists only what its own taps cause. Sound counts are not
 * reset and run on through the whole test.
 */
#include "OverlayTest.h"

#include "app/SettingsManager.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sprites/Sprite.h"
#include "overlays/PauseMenu.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts one word per callback into a single list, so that comparing the list checks the order and
// rules out extra notices.
struct RecordingPauseDelegate : PauseMenuDelegate {
    void pauseMenuPlayItemPressed() override { notices.push_back("play"); }
    void pauseMenuHomeItemPressed() override { notices.push_back("home"); }
    void pauseMenuRestartItemPressed() override { notices.push_back("restart"); }
    void pauseMenuSoundItemPressed() override { notices.push_back("sound"); }
    void pauseMenuMusicItemPressed() override { notices.push_back("music"); }
    void pauseMenuDidAppear() override { notices.push_back("appear"); }
    void pauseMenuDidDisappear() override { notices.push_back("disappear"); }
    std::vector<std::string> notices;
};

class PauseMenuTest : public OverlayTest {
protected:
    // Built as the play scene builds it, then shown and slid in.
    PauseMenu* shownMenu() {
        PauseMenu* menu = builtMenu();
        menu->setVisible(true);
        menu->showWithAnimation();
        runSeconds(0.25f);
        delegate.notices.clear();
        // Taking the events of one category empties the record of all Java calls, whatever their
        // category.
        takeEvents("PauseMenu");
        return menu;
    }

    PauseMenu* builtMenu() {
        PauseMenu* menu = PauseMenu::create();
        EXPECT_NE(menu, nullptr);
        menu->setPosition(0, 0);
        menu->setDelegate(&delegate);
        menu->setVisible(false);
        scene->addChild(menu, 10);
        return menu;
    }

    RecordingPauseDelegate delegate;
};

TEST_F(PauseMenuTest, SlidesThePanelFromAboveTheTopToTheCentreThenTellsTheOwner) {
    PauseMenu* menu = builtMenu();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float panelHeight = menu->getPanel()->getContentSize().height;
    // Half a panel height above the top edge puts the panel's lower side right on that edge, so
    // none of it shows before the slide.
    EXPECT_FLOAT_EQ(menu->getPanel()->getPositionY(), visible.height + panelHeight / 2);

    menu->setVisible(true);
    menu->showWithAnimation();
    // The slide is still under way at 0.1 seconds and over by 0.22, which ties the notice to its
    // end and not to its start.
    runSeconds(0.1f);
    EXPECT_THAT(delegate.notices, IsEmpty());
    runSeconds(0.12f);
    EXPECT_THAT(delegate.notices, ElementsAre("appear"));
    EXPECT_FLOAT_EQ(menu->getPanel()->getPositionX(), visible.width / 2);
    EXPECT_FLOAT_EQ(menu->getPanel()->getPositionY(), visible.height / 2);
    EXPECT_EQ(menu->getChildren().front()->getOpacity(), PauseMenu::kDimOpacity);
    EXPECT_EQ(timesPlayed("Pause_Whoosh_1"), 1u);
    EXPECT_THAT(traced({"overlay.pause.shown"}), ::testing::SizeIs(1));
}

TEST_F(PauseMenuTest, PlayAndRestartStartTheSlideOutBeforeTellingTheOwner) {
    struct Case {
        int tag;
        const char* notice;
        const char* label;
    };
    for (const Case& c : {Case{PauseMenu::kPlayTag, "play", "Play"}, Case{PauseMenu::kRestartTag, "restart", "Restart"}}) {
        SCOPED_TRACE(c.label);
        PauseMenu* menu = shownMenu();
        // On the second pass the whoosh of the first is still counted, so each pass compares with
        // its own starting number.
        const std::size_t whooshes = timesPlayed("Pause_Whoosh_2");
        tap(itemWithTag(menu, c.tag));
        // No frame has run since the tap: the notice, the event and the whoosh come from the press
        // itself, and "disappear" follows only when the slide-out has ended.
        EXPECT_THAT(delegate.notices, ElementsAre(c.notice));
        EXPECT_THAT(takeEvents("PauseMenu"), ElementsAre(std::string("Button Pressed/") + c.label + "/1"));
        EXPECT_EQ(timesPlayed("Pause_Whoosh_2"), whooshes + 1);
        runSeconds(0.22f);
        EXPECT_THAT(delegate.notices, ElementsAre(c.notice, "disappear"));
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        EXPECT_GT(menu->getPanel()->getPositionY(), visible.height);
        EXPECT_EQ(menu->getChildren().front()->getOpacity(), 0);
        menu->removeFromParent();
    }
}

TEST_F(PauseMenuTest, GarageTellsTheOwnerFirstAndActsOnlyOnce) {
    PauseMenu* menu = shownMenu();
    engine::MenuItem* garage = itemWithTag(menu, PauseMenu::kGarageTag);
    tap(garage);
    // The first press locks the menu. This one and the Restart after it are the two ignored
    // presses counted below, and neither sends a notice or an event.
    tap(garage);
    tap(itemWithTag(menu, PauseMenu::kRestartTag));
    runSeconds(0.3f);
    EXPECT_THAT(delegate.notices, ElementsAre("home")) << "a second press would bank the run's coins again";
    EXPECT_THAT(takeEvents("PauseMenu"), ElementsAre("Button Pressed/Garage/1"));
    EXPECT_EQ(timesPlayed("Sounds/Bg/menu.mp3"), 1u);
    EXPECT_EQ(timesPlayed("Sounds/Menu_BG.wav"), 1u);
    EXPECT_THAT(traced({"overlay.pause.ignored"}), ::testing::SizeIs(2));

    // The next pause takes a press again.
    menu->showWithAnimation();
    // Showing the menu again released the lock. No frame has run since, so "appear" is not in the
    // list yet.
    tap(itemWithTag(menu, PauseMenu::kPlayTag));
    EXPECT_THAT(delegate.notices, ElementsAre("home", "play"));
}

TEST_F(PauseMenuTest, PlayWhileSlidingInStillSendsBothEndsOfTheSlides) {
    PauseMenu* menu = builtMenu();
    menu->setVisible(true);
    menu->showWithAnimation();
    runSeconds(0.05f);
    // The press does not cancel the slide-in, whose end is still reported. An owner therefore gets
    // "play" before "appear" and must cope with that order.
    tap(itemWithTag(menu, PauseMenu::kPlayTag));
    runSeconds(0.3f);
    EXPECT_THAT(delegate.notices, ElementsAre("play", "appear", "disappear"));
}

TEST_F(PauseMenuTest, WithoutADelegateTheSoundsAndEventsStillHappen) {
    PauseMenu* menu = shownMenu();
    menu->setDelegate(nullptr);
    tap(itemWithTag(menu, PauseMenu::kRestartTag));
    runSeconds(0.3f);
    EXPECT_THAT(takeEvents("PauseMenu"), ElementsAre("Button Pressed/Restart/1"));
    EXPECT_THAT(delegate.notices, IsEmpty());
}

TEST_F(PauseMenuTest, AnySwitchTapAppliesBothSwitchesMusicFirst) {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    settings->setIsMusicOn(true, true);
    settings->setIsSoundOn(true, true);
    PauseMenu* menu = shownMenu();
    // Index 0 is on and 1 is off. The settings are stored before the menu is built, as the
    // switches take their positions from them.
    ASSERT_EQ(menu->getMusicToggle()->getSelectedIndex(), 0u);

    // One tap reports both switches: music with its new state, and sound again with its unchanged
    // one. The later tap on sound repeats "Music Off" in the same way.
    tap(menu->getMusicToggle());
    EXPECT_THAT(takeEvents("PauseMenu"), ElementsAre("Button Pressed/Music Off/1", "Button Pressed/Sound On/1"));
    EXPECT_FALSE(settings->isMusicdOn());
    EXPECT_TRUE(settings->isSoundOn());
    EXPECT_THAT(delegate.notices, IsEmpty()) << "the switches change the settings themselves";

    tap(menu->getSoundToggle());
    EXPECT_THAT(takeEvents("PauseMenu"), ElementsAre("Button Pressed/Music Off/1", "Button Pressed/Sound Off/1"));
    EXPECT_FALSE(settings->isSoundOn());
}

TEST_F(PauseMenuTest, SwitchingOnANearlySilentChannelRestoresAnAudibleVolume) {
    struct Case {
        float stored, after;
    };
    // Switching on lifts a stored 0.05 to 0.2 but leaves 0.1 and 0.7 alone, so a volume of 0.1
    // already counts as audible.
    for (const Case& c : {Case{0.05f, 0.2f}, Case{0.1f, 0.1f}, Case{0.7f, 0.7f}}) {
        SettingsManager* settings = SettingsManager::sharedSettingsManager();
        settings->setCurrentMusicVolme(c.stored, true);
        // Music has to be off before the menu is built, or the tap would switch it off instead of
        // on.
        settings->setIsMusicOn(false, true);
        PauseMenu* menu = shownMenu();
        ASSERT_EQ(menu->getMusicToggle()->getSelectedIndex(), 1u) << "built from the stored setting";
        tap(menu->getMusicToggle());
        EXPECT_TRUE(settings->isMusicdOn());
        EXPECT_FLOAT_EQ(settings->getCurrentMusicVolme(), c.after) << c.stored;
        menu->removeFromParent();
    }
}

TEST_F(PauseMenuTest, AnUnknownButtonOnlyClicks) {
    PauseMenu* menu = shownMenu();
    engine::MenuItem* stray = engine::MenuItem::create();
    // Tag 9 plays the part of a button the menu does not handle. The item is in no menu, so the
    // handler is called directly.
    stray->setTag(9);
    const std::size_t clicks = timesPlayed("Button_3");
    menu->menuItemPressed(stray);
    EXPECT_EQ(timesPlayed("Button_3"), clicks + 1);
    EXPECT_THAT(takeEvents("PauseMenu"), IsEmpty());
    tap(itemWithTag(menu, PauseMenu::kPlayTag));
    EXPECT_THAT(delegate.notices, ElementsAre("play")) << "a stray press does not use up the real one";
}

} // namespace
