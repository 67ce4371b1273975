#pragma once

#include "engine/nodes/Layer.h"
#include "overlays/GameHelpDelegate.h"

#include <vector>

namespace engine {
class Event;
class Label;
class MenuItem;
class Ref;
class Sprite;
class Touch;
} // namespace engine

// The tutorial's steps, in the order they come.
enum GameHelpSteap : int {
    kGameHelpGoUp = 0,   // hold to rise
    kGameHelpGoDown = 1, // release to sink
    kGameHelpIntro = 2,  // the panel of gauges and kills, closed by OK
};

// The first-run tutorial over a live level: hold to rise, release to sink,
// then a panel that explains the gauges. It registers for no touches: while
// it is active the play scene hands it every touch first and then steers as
// usual, so the player practises the real controls. Only its OK button
// takes touches itself.
class GameHelpLayer : public engine::Layer {
public:
    // Seconds of holding (step 0) or of letting go (step 1) that end a step.
    static constexpr float kStepTime = 0.7f;
    // Touches since the overlay was made after which it skips to the panel.
    static constexpr int kTouchesToIntro = 7;

    static GameHelpLayer* create();
    ~GameHelpLayer() override;
    bool init() override;

    void setDelegate(GameHelpDelegate* delegate) { delegate_ = delegate; }
    GameHelpDelegate* getDelegate() const { return delegate_; }

    // True restarts the tutorial at its first step and shows it; false hides
    // it. The touch count runs on across activations.
    void setActive(bool active);
    bool isActive() const { return active_; }

    void setGameHelpSteap(GameHelpSteap step);
    GameHelpSteap getGameHelpSteap() const { return step_; }
    int getTouchCount() const { return touches_; }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // The panel's OK (item null when a touch on the panel stands for it):
    // the panel fades out, then the overlay closes and tells its delegate.
    // Only the first press of a showing counts.
    void introOkItemPressed(engine::Ref* item);

    engine::Sprite* getPanel() const { return panel_; }
    engine::MenuItem* getOkItem() const { return okItem_; }
    engine::Label* getGoUpText() const { return goUpText_; }
    engine::Label* getGoDownText() const { return goDownText_; }
    engine::Sprite* getHand() const { return hand_; }

    void update(float dt) override;

private:
    void buildTexts();
    void buildPanel();
    void stopStepActions();
    void showGoUp();
    void showGoDown();
    void showIntro();
    void startRipples();
    void fadeRingsOut();
    void closeStep();

    engine::Size visibleSize_;
    bool active_ = false;
    GameHelpSteap step_ = kGameHelpGoUp;
    GameHelpDelegate* delegate_ = nullptr;
    engine::Label* goUpText_ = nullptr;
    engine::Label* goDownText_ = nullptr;
    engine::Sprite* rings_[3] = {nullptr, nullptr, nullptr};
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::MenuItem* okItem_ = nullptr;
    bool fingerDown_ = false;
    float stepTimer_ = 0.0f;
    int touches_ = 0;
    // The close has begun: later presses of this showing do nothing.
    bool closing_ = false;
};
