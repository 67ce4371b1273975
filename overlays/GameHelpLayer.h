#pragma once

#include "engine/nodes/Layer.h"
#include "overlays/GameHelpDelegate.h"

#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

// The first-run tutorial over the play scene. It registers for no touches:
// while it is active the play scene hands it every touch first.
class GameHelpLayer : public engine::Layer {
public:
    static GameHelpLayer* create();
    ~GameHelpLayer() override;
    bool init() override;

    void setDelegate(GameHelpDelegate* delegate) { delegate_ = delegate; }
    GameHelpDelegate* getDelegate() const { return delegate_; }

    // True restarts the tutorial at its first step and shows it; false hides it.
    void setActive(bool active);
    bool isActive() const { return active_; }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    void update(float dt) override;

private:
    GameHelpDelegate* delegate_ = nullptr;
    bool active_ = false;
};
