#pragma once

#include "engine/nodes/Layer.h"
#include "overlays/UpgradeInfoLayerDelegate.h"

// The one-time panel after a run lost for lack of air: it points the player
// to the upgrades. One touch hides it.
class UpgradeInfoLayer : public engine::Layer {
public:
    static UpgradeInfoLayer* create();
    ~UpgradeInfoLayer() override;
    bool init() override;

    void setDelegate(UpgradeInfoLayerDelegate* delegate) { delegate_ = delegate; }
    UpgradeInfoLayerDelegate* getDelegate() const { return delegate_; }

    // The caller makes the panel visible first.
    void showWithAnimation();

private:
    UpgradeInfoLayerDelegate* delegate_ = nullptr;
};
