#pragma once

// What the closing panel tells the play scene.
class GameClosureLayerDelegate {
public:
    // The panel has hidden and removed itself from its parent.
    virtual void GameClosureLayerDelegateHideDidFinished() = 0;
};
