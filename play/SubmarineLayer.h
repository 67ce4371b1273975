#pragma once

#include "play/GameplayLayer.h"

#include <string>

// The play scene of every world (a stand-in: the world's level file with
// the scene's name over it).
class SubmarineLayer : public GameplayLayer {
public:
    // Null when the world file cannot be loaded.
    static SubmarineLayer* createSceneWithContentsOfFile(const std::string& worldFile);
    bool initWithContentOfFile(const std::string& worldFile) override;

    // The level file the world was built from.
    const std::string& getWorldFile() const { return getName(); }
    std::string getTraceName() const override { return "SubmarineLayer"; }
};
