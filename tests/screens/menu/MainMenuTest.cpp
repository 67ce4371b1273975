/*
 * Presses the main menu's buttons and checks what each opens, reports and plays. Screens are
 * requested from the recording navigator and web pages or score lists from the recorded Java side,
 * while press events and sounds are read from the trace. The trace keeps growing through a test,
 * so counts are compared with those taken before a press. After a button has left the screen the
 * others must stay silent, unless the navigator failed, in which case the menu has to stay usable.
 */
#include "ScreenTest.h"

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "screens/MainMenu.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* kMenuFile = "Levels/MainMenuScene.lvplist";

// The menu's items in the order it builds them.
enum Button { kPlay, kLike, kHelp, kAchievements, kLeaderboard, kRateUs, kCharacterShop, kSettings, kMoreApps, kCoinShop };

class MainMenuTest : public ScreenTest {
protected:
    MainMenu* openMenu() {
        MainMenu* menu = MainMenu::createSceneWithContentsOfFile(kMenuFile);
        EXPECT_NE(menu, nullptr);
        if (menu) run(menu);
        return menu;
    }
    static engine::MenuItem* item(MainMenu* menu, Button button) {
        // The enum value is the child's index, so the enum must follow the menu's build order;
        // otherwise the tests would press the wrong buttons.
        return dynamic_cast<engine::MenuItem*>(menu->getButtonMenu()->getChildren().at(button));
    }
    // Activates the item directly, without a touch, so positions on the screen play no part.
    static void press(MainMenu* menu, Button button) { item(menu, button)->activate(); }
    std::vector<std::string> pressEvents() { return traced({"\"category\":\"Main Menu\"", "Button Pressed"}); }
    std::size_t buttonSounds() { return traced({"\"sound\"", "Button_3"}).size(); }
};

TEST_F(MainMenuTest, EachButtonReportsItsLabelAndDoesItsOwnThing) {
    struct Case {
        Button button;
        const char* label;
        // Everything the navigator is asked for, in order: Help first turns the help on and then
        // loads level 0. An empty list means that the button must not leave the menu.
        std::vector<std::string> opened;
        const char* javaCall;
    };
    // Labels are compared letter for letter with what the trace reports, so their spelling here
    // has to match the menu's.
    const std::vector<Case> cases = {
        {kPlay, "Play", {"map"}, nullptr},
        {kCharacterShop, "Character Shop", {"character"}, nullptr},
        {kSettings, "Settings", {"settings"}, nullptr},
        {kCoinShop, "CoinShop", {"coins"}, nullptr},
        {kHelp, "Help", {"help on", "loading 0"}, nullptr},
        {kMoreApps, "More Apps", {}, "openUrl(https://store.example.com/developer)"},
        {kLike, "Like", {}, "openUrl(https://social.example.com/like)"},
        {kAchievements, "Achievments", {}, "showAchievements()"},
        {kLeaderboard, "Leaderboard", {}, "showLeaderboards()"},
        {kRateUs, "Rateus", {}, "openUrl(https://store.example.com/store/apps/details?id="},
    };
    for (const Case& c : cases) {
        MainMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        navigator.opened.clear();
        // Drops the calls recorded while the menu was opening, so that only those of the press are
        // counted.
        java.takeCalls();
        // Taken before the press because earlier cases have already left their events and sounds
        // in the same trace.
        const std::size_t events = pressEvents().size(), sounds = buttonSounds();
        press(menu, c.button);
        EXPECT_EQ(navigator.opened, c.opened) << c.label;
        ASSERT_THAT(pressEvents(), SizeIs(events + 1)) << c.label;
        EXPECT_THAT(pressEvents().back(), HasSubstr(std::string("\"label\":\"") + c.label + "\"")) << c.label;
        EXPECT_EQ(buttonSounds(), sounds + 1) << "every press clicks: " << c.label;
        // Buttons that only open a screen have no Java call to look for.
        if (c.javaCall) {
            EXPECT_THAT(javaCalls(c.javaCall), SizeIs(1)) << c.label;
        }
    }
}

TEST_F(MainMenuTest, AButtonThatLeavesTheScreenActsOnceDuringTheFade) {
    for (Button first : {kPlay, kCharacterShop, kSettings, kCoinShop, kHelp}) {
        MainMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        navigator.opened.clear();
        press(menu, first);
        // A copy, because the navigator's own list would grow with any further request and the
        // comparison would prove nothing.
        const std::vector<std::string> opened = navigator.opened;
        const std::size_t events = pressEvents().size();
        // Starts with the same button again and also tries More Apps, which opens a page instead
        // of a screen and must be just as silent by now.
        for (Button again : {first, kPlay, kSettings, kHelp, kCoinShop, kCharacterShop, kMoreApps}) press(menu, again);
        EXPECT_EQ(navigator.opened, opened) << "after button " << first;
        EXPECT_EQ(pressEvents().size(), events) << "after button " << first;
    }
}

TEST_F(MainMenuTest, AWayOutWhoseScreenCannotBeMadeLeavesEveryButtonWorking) {
    for (Button first : {kPlay, kCharacterShop, kSettings, kCoinShop, kHelp}) {
        MainMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        navigator.opened.clear();
        navigator.failing = true;
        press(menu, first);
        const std::vector<std::string> failed = navigator.opened;
        // Makes sure the failed press did reach the navigator, as the comparison below would
        // otherwise pass with two empty lists.
        ASSERT_THAT(failed, ::testing::Not(IsEmpty())) << "button " << first;
        EXPECT_TRUE(item(menu, first)->isEnabled()) << "button " << first;

        navigator.failing = false;
        press(menu, first);
        // The second press has left the screen, so this one must not add a settings entry.
        press(menu, kSettings);
        std::vector<std::string> expected = failed;
        // The expected list is the failed requests twice over: for Play, map from the failed try
        // and map from the one that left.
        expected.insert(expected.end(), failed.begin(), failed.end());
        EXPECT_EQ(navigator.opened, expected) << "the second try leaves, and only once: button " << first;
    }
}

TEST_F(MainMenuTest, PagesMissingFromTheConfigurationOpenNothing) {
    fixture("Files/AppConfig.plist",
            engine::ValueMap{{"Details", engine::Value(engine::ValueMap{
                                             {"MoreApps", engine::Value(engine::ValueMap{{"DeveloperURL", engine::Value("")}})},
                                             {"FaceBook", engine::Value("not a dictionary")}})}});
    MainMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The Like entry is text where a dictionary belongs, so its page can't be looked up; the press
    // must end in a trace line and not in a call.
    java.takeCalls();
    press(menu, kMoreApps);
    press(menu, kLike);
    EXPECT_THAT(javaCalls("openUrl"), IsEmpty());
    EXPECT_THAT(pressEvents(), SizeIs(2)) << "the presses still count";
    EXPECT_THAT(traced({"mainmenu.page.missing"}), SizeIs(2));
}

TEST_F(MainMenuTest, OnlyTheFirstMenuThatStaysHalfASecondRegistersForNotifications) {
    MainMenu* first = openMenu();
    ASSERT_NE(first, nullptr);
    // A sixth of a second, well short of the half second after which a menu registers.
    runFrames(10);
    // Left before its half second: the registration waits for the next menu.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // A full second without a menu: a timer that outlived its menu would have registered by now.
    runFrames(60);
    EXPECT_THAT(traced({"mainmenu.notifications.registered"}), IsEmpty());

    // Both menus stay 40 frames, about 0.67 s and so long enough, but the second has to find the
    // registration already done.
    for (int build = 0; build < 2; ++build) {
        MainMenu* menu = MainMenu::createSceneWithContentsOfFile(kMenuFile);
        ASSERT_NE(menu, nullptr);
        engine::Director::getInstance()->replaceScene(menu);
        runFrames(40);
    }
    EXPECT_THAT(traced({"mainmenu.notifications.registered"}), SizeIs(1));
}

TEST_F(MainMenuTest, AMissingLevelFileBuildsNothing) {
    EXPECT_EQ(MainMenu::createSceneWithContentsOfFile("Levels/NoSuchMenu.lvplist"), nullptr);
    // Not even a view event may be traced, so the failure comes before the menu is reported as
    // shown.
    EXPECT_THAT(traced({"\"kind\":\"view\"", "MainMenu"}), IsEmpty());
}

} // namespace
