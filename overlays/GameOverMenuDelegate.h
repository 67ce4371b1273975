#pragma once

// What the result screen tells its owner. Held as a plain pointer by the
// screen; never deleted through it.
class GameOverMenuDelegate {
public:
    // The panel has finished sliding in.
    virtual void gameOverMenuDidAppear() = 0;
    // The panel has finished sliding out.
    virtual void gameOverMenuDidDisappear() = 0;
    // Never sent by the result screen.
    virtual void upgradeBoatItemPressed() = 0;

protected:
    ~GameOverMenuDelegate() = default;
};
