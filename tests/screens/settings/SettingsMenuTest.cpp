/*
 * Opens the settings screen from its layout file, works its controls and compares three things:
 * the values in SettingsManager, the state of the widgets and the traced events. A tap on a switch
 * applies both channels and sends an event for each. A moved slider changes its own channel and
 * leaves only a slider trace. The fire buttons and the back item are checked for their effect on
 * the layout and on the recording navigator.
 */
#include "ScreenTest.h"

#include "app/SettingsManager.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sprites/Sprite.h"
#include "screens/SettingsMenu.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SettingsMenuTest : public ScreenTest {
protected:
    // A failed ASSERT returns without a value, which a function with a result cannot do. The null
    // is therefore passed on, and callers assert it before using the screen.
    SettingsMenu* openSettings() {
        SettingsMenu* screen = SettingsMenu::createSceneWithContentsOfFile("Levels/SettingsScene.lvplist");
        EXPECT_NE(screen, nullptr);
        if (screen) run(screen);
        return screen;
    }
    static SettingsManager* settings() { return SettingsManager::sharedSettingsManager(); }
    std::vector<std::string> labels() {
        std::vector<std::string> found;
        for (const std::string& line : traced({"\"category\":\"Settings Menu\""})) {
            // The 9 is the length of the text searched for, so at points to the first character of
            // the value, which runs to the next quote. The line must contain a label for this to
            // hold.
            const std::size_t at = line.find("\"label\":\"") + 9;
            found.push_back(line.substr(at, line.find('"', at) - at));
        }
        return found;
    }
};

TEST_F(SettingsMenuTest, ATapAppliesBothSwitchesMusicFirstAndBringsBackAQuietVolume) {
    struct Case {
        bool musicOn;
        float musicVolume;
        float sliderAfter;
        std::vector<std::string> events;
    };
    // Turning music off puts the slider at 0. Turning it on restores the stored volume, but 0.05
    // is raised to 0.2 while 0.1 stays, so 0.1 itself is not too quiet. "Sound On" appears each
    // time although only the music switch was tapped.
    const std::vector<Case> cases = {
        {true, 0.5f, 0.0f, {"Music Off", "Sound On"}},
        {false, 0.05f, 0.2f, {"Music On", "Sound On"}},
        {false, 0.1f, 0.1f, {"Music On", "Sound On"}},
    };
    for (const Case& c : cases) {
        restart();
        settings()->setCurrentMusicVolme(c.musicVolume, true);
        settings()->setIsMusicOn(c.musicOn, true);
        SettingsMenu* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(screen->getMusicSlider()->getValue(), c.musicOn ? c.musicVolume : 0.0f) << "an off switch shows 0";
        // Events from earlier cases may still be in the trace, so only labels after this count are
        // compared.
        const std::size_t before = labels().size();
        screen->getMusicSwitch()->activate();
        EXPECT_EQ(settings()->isMusicdOn(), !c.musicOn);
        EXPECT_FLOAT_EQ(screen->getMusicSlider()->getValue(), c.sliderAfter) << c.musicVolume;
        const std::vector<std::string> all = labels();
        EXPECT_THAT(std::vector<std::string>(all.begin() + before, all.end()), ElementsAreArray(c.events));
    }
}

TEST_F(SettingsMenuTest, DraggingASliderBelowAHundredthSwitchesItsChannelOffWithoutAnEvent) {
    SettingsMenu* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    Slider* sound = screen->getSoundSlider();
    // Half the limit of 0.01, so the channel goes off and its switch follows. The handler is
    // called by hand after each setValue, and the two slider traces expected at the end match
    // these two calls.
    sound->setValue(0.005f);
    screen->onSliderValueChanged(sound);
    EXPECT_FALSE(settings()->isSoundOn());
    EXPECT_EQ(screen->getSoundSwitch()->getSelectedIndex(), static_cast<std::size_t>(SettingsMenu::kOff));
    // Exactly on the limit counts as on and is stored as the volume.
    sound->setValue(0.01f);
    screen->onSliderValueChanged(sound);
    EXPECT_TRUE(settings()->isSoundOn());
    EXPECT_FLOAT_EQ(settings()->getCurrentSoundVolme(), 0.01f);
    EXPECT_EQ(screen->getSoundSwitch()->getSelectedIndex(), static_cast<std::size_t>(SettingsMenu::kOn));
    EXPECT_TRUE(settings()->isMusicdOn()) << "the other channel is untouched";
    EXPECT_THAT(labels(), IsEmpty());
    EXPECT_THAT(traced({"settings.slider", "sound"}), ::testing::SizeIs(2));
}

TEST_F(SettingsMenuTest, TheFireSideMovesTheIndicatorAndSwapsTheButtonImages) {
    SettingsMenu* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    const engine::Vec2 origin = engine::Director::getInstance()->getAppendedOrigin();
    // The cast is unchecked, so the button's normal image has to be a Sprite. Textures are
    // compared by pointer because the swap exchanges them between the two buttons.
    auto normalTexture = [](engine::MenuItemSprite* button) {
        return static_cast<engine::Sprite*>(button->getNormalImage())->getTexture();
    };
    EXPECT_TRUE(screen->getSideIndicator()->isFlippedX()) << "left by default";
    // Taken while left is the chosen side, so these name the two looks rather than the two
    // buttons. If they were the same texture, the swap could not be seen.
    engine::Texture2D* chosen = normalTexture(screen->getLeftFireButton());
    engine::Texture2D* other = normalTexture(screen->getRightFireButton());
    ASSERT_NE(chosen, other);

    screen->getRightFireButton()->activate();
    EXPECT_EQ(settings()->getFireButtonPosition(), kFireButtonRight);
    EXPECT_FALSE(screen->getSideIndicator()->isFlippedX());
    EXPECT_FLOAT_EQ(screen->getSideIndicator()->getPositionX(), origin.x + 527);
    EXPECT_EQ(normalTexture(screen->getRightFireButton()), chosen);
    EXPECT_EQ(normalTexture(screen->getLeftFireButton()), other);

    // The second press hits the side already chosen. If each press simply swapped the images, the
    // two would end up the wrong way round.
    screen->getLeftFireButton()->activate();
    screen->getLeftFireButton()->activate();
    EXPECT_EQ(settings()->getFireButtonPosition(), kFireButtonLeft);
    EXPECT_TRUE(screen->getSideIndicator()->isFlippedX());
    EXPECT_FLOAT_EQ(screen->getSideIndicator()->getPositionX(), origin.x + 438);
    EXPECT_EQ(normalTexture(screen->getLeftFireButton()), chosen);
}

TEST_F(SettingsMenuTest, BackOpensTheMainMenuAndAMissingFileBuildsNothing) {
    EXPECT_EQ(SettingsMenu::createSceneWithContentsOfFile("Levels/NoSettings.lvplist"), nullptr);
    SettingsMenu* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    // The navigator only records the request, so the screen stays in place and its events can
    // still be read.
    screen->backItemPressed();
    EXPECT_THAT(navigator.opened, ElementsAre("menu"));
    EXPECT_THAT(labels(), ElementsAre("Back"));
}

} // namespace
