#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "overlays/PauseMenuDelegate.h"

class AnimatedLayerColor;
namespace engine {
class MenuItemToggle;
class Ref;
class Sprite;
} // namespace engine

// The pause overlay of a run: dims the screen, drops a panel with Play,
// Garage and Restart and the music and sound switches, and reports to its
// owner. The owner makes it visible before showWithAnimation and hides it
// after pauseMenuDidDisappear; the overlay never opens a screen itself.
class PauseMenu : public engine::Layer {
public:
    enum ButtonTag { kPlayTag = 0, kGarageTag = 1, kRestartTag = 2 };
    static constexpr uint8_t kDimOpacity = 153;
    static constexpr float kSlideSeconds = 0.2f;

    static PauseMenu* create();
    bool init() override;
    ~PauseMenu() override;

    void setDelegate(PauseMenuDelegate* delegate) { delegate_ = delegate; }
    PauseMenuDelegate* getDelegate() const { return delegate_; }

    // Slides the panel in, then sends pauseMenuDidAppear. Each show takes
    // one button press again.
    void showWithAnimation();
    // Slides the panel out, then sends pauseMenuDidDisappear.
    void hideWithAnimation();

    // Handler of the three buttons, told apart by tag. Only the first press
    // after a show acts: the run is already leaving, resuming or restarting,
    // and a second Garage would bank the run's coins again.
    void menuItemPressed(engine::Ref* sender);
    // Handler of both switches: applies the state of both, music first.
    void menuAction(engine::Ref* sender);

    engine::MenuItemToggle* getMusicToggle() const { return musicToggle_; }
    engine::MenuItemToggle* getSoundToggle() const { return soundToggle_; }
    engine::Sprite* getPanel() const { return panel_; }

private:
    void buildButtons();
    void buildSwitches();
    engine::Vec2 shownPosition() const;
    engine::Vec2 hiddenPosition() const;
    void slidePanel(const engine::Vec2& to, uint8_t fromOpacity, uint8_t toOpacity, bool appearing);

    engine::Size visibleSize_;
    AnimatedLayerColor* dimLayer_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    PauseMenuDelegate* delegate_ = nullptr;
    engine::MenuItemToggle* musicToggle_ = nullptr;
    engine::MenuItemToggle* soundToggle_ = nullptr;
    bool buttonPressed_ = false;
};
