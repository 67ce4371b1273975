#pragma once

#include "level/LevelNode.h"

// A segment of the middle parallax plane. Its placeholder children of the
// classes "BubblesParticle", "PollenParticle" and "RadialParticle" become
// particle systems, each kind drawn through one batch.
class GameMiddleLayer : public LevelNode {
public:
    static engine::Node* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) override;
};
