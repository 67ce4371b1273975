#pragma once

#include "app/PlaceholderScene.h"

#include <string>

class CoinsShopMenu : public PlaceholderScene {
public:
    // Null when the level file cannot be found.
    static CoinsShopMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    virtual bool initWithContentsOfFile(const std::string& levelFile);
};
