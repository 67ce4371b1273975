#pragma once

// What the pause overlay tells its owner. Held as a plain pointer by the
// overlay; never deleted through it.
class PauseMenuDelegate {
public:
    // Play was pressed; the slide-out has already started.
    virtual void pauseMenuPlayItemPressed() = 0;
    // Garage was pressed; the owner leaves the run (the panel stays shown).
    virtual void pauseMenuHomeItemPressed() = 0;
    // Restart was pressed; the slide-out has already started.
    virtual void pauseMenuRestartItemPressed() = 0;
    // Never sent: the overlay changes the sound and music settings itself.
    virtual void pauseMenuSoundItemPressed() = 0;
    virtual void pauseMenuMusicItemPressed() = 0;
    // The panel has finished sliding in.
    virtual void pauseMenuDidAppear() = 0;
    // The panel has finished sliding out.
    virtual void pauseMenuDidDisappear() = 0;

protected:
    ~PauseMenuDelegate() = default;
};
