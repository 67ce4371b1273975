#pragma once

#include "level/LevelScene.h"

#include <string>

// A stand-in: the screen's level file with the screen's name over it.
class UpgradeBoatMenu : public LevelScene {
public:
    // The warning: 1 low oxygen, 2 low battery, anything else none. Null
    // when the level file cannot be loaded.
    static UpgradeBoatMenu* createSceneWithContentsOfFile(const std::string& levelFile, int warning);
    bool initWithContentOfFile(const std::string& levelFile) override;
    bool initWithContentOfFileAndWarning(const std::string& levelFile, int warning);

    int getWarning() const { return warning_; }
    std::string getTraceName() const override { return "UpgradeBoatMenu"; }

private:
    int warning_ = -1;
};
