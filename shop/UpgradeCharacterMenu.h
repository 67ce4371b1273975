#pragma once

#include "app/PlaceholderScene.h"

#include <string>

class UpgradeCharacterMenu : public PlaceholderScene {
public:
    // Null when the level file cannot be found.
    static UpgradeCharacterMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    virtual bool initWithContentsOfFile(const std::string& levelFile);
};
