#pragma once

// What the HUD tells the play scene.
class GameHudLayerDelegate {
public:
    // A touch began on the visible shoot button: fire.
    virtual void shootItemPressed() = 0;
};
