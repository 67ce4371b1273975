#pragma once

#include "app/PlaceholderScene.h"

#include <string>

class MainMenu : public PlaceholderScene {
public:
    // Null when the level file cannot be found.
    static MainMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    virtual bool initWithContentsOfFile(const std::string& levelFile);
};
