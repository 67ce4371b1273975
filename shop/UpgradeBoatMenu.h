#pragma once

#include "app/PlaceholderScene.h"

#include <string>

class UpgradeBoatMenu : public PlaceholderScene {
public:
    // The warning: 1 low oxygen, 2 low battery, anything else none. Null
    // when the level file cannot be found.
    static UpgradeBoatMenu* createSceneWithContentsOfFile(const std::string& levelFile, int warning);
    virtual bool initWithContentsOfFile(const std::string& levelFile, int warning);

    int getWarning() const { return warning_; }

private:
    int warning_ = -1;
};
