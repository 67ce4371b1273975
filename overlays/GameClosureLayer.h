#pragma once

#include "engine/nodes/Layer.h"
#include "overlays/GameClosureLayerDelegate.h"

// The one-time panel after the last story level: it congratulates the
// player and states the mission. One touch hides it.
class GameClosureLayer : public engine::Layer {
public:
    static GameClosureLayer* create();
    ~GameClosureLayer() override;
    bool init() override;

    void setDelegate(GameClosureLayerDelegate* delegate) { delegate_ = delegate; }
    GameClosureLayerDelegate* getDelegate() const { return delegate_; }

    // The caller makes the panel visible first.
    void showWithAnimation();

private:
    GameClosureLayerDelegate* delegate_ = nullptr;
};
