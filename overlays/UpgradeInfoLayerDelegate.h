#pragma once

// What the upgrade-info panel tells the play scene.
class UpgradeInfoLayerDelegate {
public:
    // The panel has hidden and removed itself from its parent.
    virtual void UpgradeInfoLayerDelegateHideDidFinished() = 0;
};
