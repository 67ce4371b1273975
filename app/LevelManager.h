#pragma once

#include "engine/data/Value.h"

// Which levels are open, and what completing the newest one grants: the next
// level, and the cars and free drivers that the item files tie to it.
// Levels come in stages of four. Engine thread only.
class LevelManager {
public:
    static constexpr int kLevelsPerStage = 4;

    // Made on first use: reads the item files and the last unlocked level.
    static LevelManager* getInstance();
    // Forgets the instance as a process end would (tests use it for restarts).
    static void destroyInstance();

    int getLastUnlockedLevelIndex() const { return lastUnlockedLevelIndex_; }
    bool isLevelUnlocked(int levelIndex) const { return lastUnlockedLevelIndex_ >= levelIndex; }
    bool isStageUnlocked(int stage) const { return lastUnlockedLevelIndex_ >= kLevelsPerStage * stage; }
    // Only completing the last unlocked level opens anything; replays do not.
    void levelComplate(int levelIndex);

private:
    LevelManager() = default;
    void init();
    void grantCars();
    void grantFreeDrivers();

    int lastUnlockedLevelIndex_ = 0;
    engine::ValueMap carItems_;
    engine::ValueMap characterItems_;
};
