#pragma once

#include "play/GameplayLayer.h"

#include <string>

// The play scene of every world.
class SubmarineLayer : public GameplayLayer {
public:
    // Null when the world file cannot be found.
    static SubmarineLayer* createSceneWithContentsOfFile(const std::string& worldFile);
    virtual bool initWithContentsOfFile(const std::string& worldFile);

    const std::string& getWorldFile() const { return worldFile_; }
    std::string getTraceName() const override { return "SubmarineLayer"; }

private:
    std::string worldFile_;
};
