#pragma once

// What the tutorial overlay tells the play scene.
class GameHelpDelegate {
public:
    // The intro panel was closed with its OK button.
    virtual void gameHelpDidFinished() = 0;
};
