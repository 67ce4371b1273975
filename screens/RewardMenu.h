#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Layer.h"
#include "platform/GameAdsManager.h"

namespace engine {
class MenuItemSprite;
class Sprite;
} // namespace engine

// The daily reward popup over the main menu: free coins now, or twice as
// many for a rewarded video. Either press records the day's reward; the
// popup then slides out and removes itself. While it shows it locks the main
// menu and receives the ads bridge's answers; whichever way it goes (its own
// slide-out, or with the main menu during a fade) it unlocks the menu and
// stops receiving them.
class RewardMenu : public engine::Layer, public GameAdsManagerDelegate {
public:
    enum Tag { kFreeTag = 0, kVideoTag = 1 };
    static constexpr int kFreeCoinsPerLevel = 300;
    static constexpr int kVideoCoinsPerLevel = 600;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kStayTime = 1.0f;
    static constexpr const char* kCoinSound = "Sounds/Coins_Treasure.mp3";

    static RewardMenu* create();
    bool init() override;
    ~RewardMenu() override;

    // Locks the menu until the popup leaves; never null.
    void setParentLayerMenu(engine::Menu* menu);
    void showWithAnimation();
    void hideWithAnimation();
    void menuItemPressed(engine::Ref* sender);
    // The amount flying up from the centre.
    void showCointLabel(int amount);

    void videoAdsCompleted(bool completed) override;
    void interstitialDidDismissScreen() override {}
    void interstitialDidFail() override {}

    void onExit() override;

    int getFreeAmount() const { return freeAmount_; }
    int getVideoAmount() const { return videoAmount_; }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }
    engine::Sprite* getPanel() const { return panel_; }

    RewardMenu() = default;

private:
    engine::MenuItemSprite* makeButton(const char* image, int tag);
    void addFreeLabels(engine::Node* image);
    void addVideoLabels(engine::Node* image);
    void grant(int amount);
    // Unlocks the menu and leaves the ads bridge; safe to repeat.
    void unlockAndLeaveAds();
    static int lastUnlockedLevel();

    engine::Size visibleSize_;
    engine::Sprite* panel_ = nullptr;
    engine::RefPtr<engine::Menu> parentMenu_;
    engine::Menu* buttonMenu_ = nullptr;
    int freeAmount_ = 0;
    int videoAmount_ = 0;
    bool adsDelegate_ = false;
    bool leaving_ = false;
};
