#pragma once

#include "level/LevelNode.h"

// A segment of the top parallax plane: a plain level node the play scene
// recognises by its class.
class GameTopLayer : public LevelNode {
public:
    static engine::Node* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) override;
};
