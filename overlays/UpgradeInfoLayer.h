#pragma once

#include "overlays/InfoPanelLayer.h"
#include "overlays/UpgradeInfoLayerDelegate.h"

// The one-time panel after a run lost for lack of air: a bigger tank goes
// further. It fades in and out in place.
class UpgradeInfoLayer : public InfoPanelLayer {
public:
    static UpgradeInfoLayer* create();
    ~UpgradeInfoLayer() override;
    bool init() override;

    void setDelegate(UpgradeInfoLayerDelegate* delegate) { delegate_ = delegate; }
    UpgradeInfoLayerDelegate* getDelegate() const { return delegate_; }

private:
    engine::FiniteTimeAction* showAction() override;
    engine::FiniteTimeAction* hideAction() override;
    void notifyHidden() override;

    UpgradeInfoLayerDelegate* delegate_ = nullptr;
};
