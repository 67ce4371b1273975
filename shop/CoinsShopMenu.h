#pragma once

#include "level/LevelScene.h"

#include <string>

// A stand-in: the screen's level file with the screen's name over it.
class CoinsShopMenu : public LevelScene {
public:
    // Null when the level file cannot be loaded.
    static CoinsShopMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    bool initWithContentOfFile(const std::string& levelFile) override;

    std::string getTraceName() const override { return "CoinsShopMenu"; }
};
