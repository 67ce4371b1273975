#pragma once

#include "level/LevelNodeProtocol.h"

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

class LevelDictionary;

// A layer of a parallax node: it moves by its own ratios of the movement of
// the parallax's followed point, from where the level put it.
class LevelParallaxLayer : public engine::Node, public LevelNodeProtocol {
public:
    static LevelParallaxLayer* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);

    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isParallaxLayer() const override { return true; }

    float getRatioX() const { return ratioX_; }
    float getRatioY() const { return ratioY_; }
    // The position right after the layer was built.
    engine::Vec2 getInitialPosition() const { return initialPosition_; }

private:
    float ratioX_ = 0.0f;
    float ratioY_ = 0.0f;
    engine::Vec2 initialPosition_;
};
