#pragma once

#include "engine/base/Geometry.h"
#include "level/LevelScene.h"
#include "platform/MoreAppsMediator.h"

#include <string>

namespace engine {
class Menu;
class Ref;
} // namespace engine

// The title screen: its picture from its level file, ten buttons in one menu
// and the emitters over it. It starts the daily reward check at each build.
// A button that leaves the screen acts once: later presses during the fade
// out do nothing. A way out whose screen cannot be made leaves every button
// working.
class MainMenu : public LevelScene, public MoreAppsDelegate {
public:
    enum Tag { kPlayTag = 0, kCharacterShopTag = 1, kSettingsTag = 2, kMoreAppsTag = 3, kCoinShopTag = 4 };
    enum BottomTag { kLikeTag = 0, kHelpTag = 1, kAchievementsTag = 2, kLeaderboardTag = 3, kRateUsTag = 4 };
    static constexpr float kRemoteNotificationDelay = 0.5f;

    // Null when the level file cannot be loaded.
    static MainMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    bool initWithContentOfFile(const std::string& levelFile) override;
    ~MainMenu() override;

    void registerRemoteNotification(float elapsed);
    void menuItemPressed(engine::Ref* sender);
    void bottomMenuItemPressed(engine::Ref* sender);

    bool moreAppsShouldShow() override { return true; }
    void moreAppsDidShow() override {}

    std::string getTraceName() const override { return "MainMenu"; }
    engine::Menu* getButtonMenu() const { return menu_; }

    MainMenu();

private:
    void addButtons();
    void addEmitters();
    // False once a button has put the next screen on its way.
    bool pressAllowed(const char* label);
    // Opens the page under the key of the configuration's dictionary; an
    // absent or empty address opens nothing.
    static void openConfiguredPage(const char* dictionary, const char* key);

    engine::Vec2 origin_;
    engine::Menu* menu_ = nullptr;
    bool leaving_ = false;
};
