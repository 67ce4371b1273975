#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "platform/RateUsMenuDelegate.h"

#include <array>

namespace engine {
class Label;
class LabelAtlas;
class LayerColor;
class Ref;
class Sprite;
} // namespace engine

// Asks the player to rate the game: a panel slides down over a darkened
// screen with the rate button (which may show a coin reward) and the later
// button. It reports the press to its delegate and, when the player comes
// back more than ten seconds later (the store page was opened), marks the
// game as rated; the reward is paid only for the rate button. The dialog
// never opens the store itself and removes itself when it has slid out.
class RateUsMenu : public engine::Layer {
public:
    enum ButtonTag { kRateTag = 1, kLaterTag = 2 };
    static constexpr int kAwaySeconds = 10;

    // Never null while the engine can make a layer.
    static RateUsMenu* createWithDelegate(RateUsMenuDelegate* delegate);
    bool initWithDelegate(RateUsMenuDelegate* delegate);
    ~RateUsMenu() override;

    // The coins the rate button shows (none for 0).
    void setRewardCoins(int coins);
    int getRewardCoins() const { return rewardCoins_; }

    void show();
    void hide();
    // The ten-second test, then the dialog leaves its parent.
    void finishHide();

    // Handler of both buttons; only the first press acts.
    void onSceneMenuPressed(engine::Ref* sender);

    engine::Sprite* getPanel() const { return panel_; }

private:
    // One image of the rate button with its text, coin icon and count.
    struct RateImage {
        engine::Sprite* image = nullptr;
        engine::Label* text = nullptr;
        engine::Sprite* coin = nullptr;
        engine::LabelAtlas* count = nullptr;
    };

    bool buildTexts();
    bool buildButtons();
    bool buildRateImage(RateImage& image, float scale);

    engine::Size visibleSize_;
    RateUsMenuDelegate* delegate_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::LayerColor* background_ = nullptr;
    std::array<RateImage, 2> rateImages_;
    int rewardCoins_ = 0;
    int pressTime_ = 0;
    int pressedTag_ = 0;
};
