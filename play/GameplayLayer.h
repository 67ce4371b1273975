#pragma once

#include "engine/data/Value.h"
#include "level/LevelScene.h"

namespace engine {
class MenuItem;
}

// The base of the play scene: a run of one level of "Files/Levels.plist"
// in a world built from its level file.
class GameplayLayer : public LevelScene {
public:
    // Sets the run up for the level and starts the per-frame update.
    virtual void setLevel(engine::ValueMap level);
    // With true, the run becomes the endless one; called right after setLevel.
    virtual void setEndless(bool endless) { endless_ = endless; }
    // The pause button's action (null from the background hook): holds the
    // run and shows the pause menu, unless it is already held.
    virtual void pauseItemPressed(engine::MenuItem* item);

    const engine::ValueMap& getLevel() const { return level_; }
    bool isEndless() const { return endless_; }
    bool isPauseMenuShown() const { return pauseMenuShown_; }
    int getPauseCount() const { return pauseCount_; }

private:
    engine::ValueMap level_;
    bool endless_ = false;
    bool pauseMenuShown_ = false;
    int pauseCount_ = 0;
};
