#pragma once

#include "overlays/GameClosureLayerDelegate.h"
#include "overlays/InfoPanelLayer.h"

// The one-time panel after the last story level: it congratulates the
// player and states the mission. It drops in from above the top edge and
// rises back out.
class GameClosureLayer : public InfoPanelLayer {
public:
    static GameClosureLayer* create();
    ~GameClosureLayer() override;
    bool init() override;

    void setDelegate(GameClosureLayerDelegate* delegate) { delegate_ = delegate; }
    GameClosureLayerDelegate* getDelegate() const { return delegate_; }

private:
    engine::Vec2 abovePosition() const;
    engine::FiniteTimeAction* showAction() override;
    engine::FiniteTimeAction* hideAction() override;
    void notifyHidden() override;

    GameClosureLayerDelegate* delegate_ = nullptr;
};
