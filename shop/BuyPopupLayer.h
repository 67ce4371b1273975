#pragma once

#include "engine/nodes/Layer.h"
#include "shop/BuyPopupLayerDelegate.h"

#include <string>

class AnimatedLayerColor;
namespace engine {
class Label;
class Ref;
class Sprite;
}

// A panel that slides down over a dimmed screen with one line of text and
// either accept and discard buttons or a single acknowledging button, tells
// its delegate the choice, slides back up and removes itself. It claims no
// touch but its buttons', so the screen beneath disables its own controls
// while it is up. Engine thread only.
//
// Calling order, in one frame: create, setDelegate, createButtons, setString,
// setCoins where a price is involved, then add it to a node.
class BuyPopupLayer : public engine::Layer {
public:
    enum ButtonTag { kAcceptTag = 0, kDiscardTag = 1 };
    static constexpr float kSlideTime = 0.3f;

    // Null when the layer cannot be initialised.
    static BuyPopupLayer* create();
    bool init() override;

    void createButtons(bool twoButtons);
    // Shrinks the font until the text fits the panel; a size once lowered stays.
    void setString(std::string text);
    // The price its user keeps for its own accept handler; 0 until set.
    void setCoins(int coins) { coins_ = coins; }
    int getCoins() const { return coins_; }
    // Not owned.
    void setDelegate(BuyPopupLayerDelegate* delegate) { delegate_ = delegate; }
    BuyPopupLayerDelegate* getDelegate() const { return delegate_; }

    void showWithAnimation();
    void hideWithAnimation();
    // Only the first press counts: the popup is already on its way out.
    void menuItemPressed(engine::Ref* item);

    engine::Sprite* getPanel() const { return panel_; }
    engine::Label* getTextLabel() const { return label_; }

private:
    engine::Size visibleSize_;
    AnimatedLayerColor* overlay_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    BuyPopupLayerDelegate* delegate_ = nullptr;
    engine::Label* label_ = nullptr;
    int coins_ = 0;
    bool pressed_ = false;
};
