#pragma once

#include "engine/nodes/Layer.h"
#include "overlays/PauseMenuDelegate.h"

namespace engine {
class Ref;
}

// The pause overlay of a run: dims the screen, drops a panel with Play,
// Garage and Restart and the music and sound switches, and reports to its
// owner. The owner makes it visible before showWithAnimation and hides it
// after pauseMenuDidDisappear.
class PauseMenu : public engine::Layer {
public:
    static PauseMenu* create();
    bool init() override;
    ~PauseMenu() override;

    void setDelegate(PauseMenuDelegate* delegate) { delegate_ = delegate; }
    PauseMenuDelegate* getDelegate() const { return delegate_; }

    // Slides the panel in, then sends pauseMenuDidAppear.
    void showWithAnimation();
    // Slides the panel out, then sends pauseMenuDidDisappear.
    void hideWithAnimation();

    // Handler of the three buttons, told apart by tag (0 Play, 1 Garage, 2 Restart).
    void menuItemPressed(engine::Ref* sender);
    // Handler of both switches: applies the state of both, music first.
    void menuAction(engine::Ref* sender);

private:
    PauseMenuDelegate* delegate_ = nullptr;
};
