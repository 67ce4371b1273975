#pragma once

#include "level/LevelHeldNode.h"
#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

#include <string>

class LevelDictionary;

// Moves its LevelParallaxLayer children by their own ratios of the movement
// of a followed point, so that far layers move less (or more) than the
// playfield. The point is a followed node's position in the game world, the
// centre of a followed camera's view, or without either the parallax's own
// position. The update runs in the visit, every frame.
class LevelParallax : public engine::Node, public LevelNodeProtocol, public LevelNodeAnimationProtocol {
public:
    static LevelParallax* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);

    LevelParallax();

    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isParallax() const override { return true; }

    // The followed node, looked up below the game world node by its uuid
    // until found; null when none (or it has left the tree).
    engine::Node* followedNode();
    // Null follows the parallax's own position again.
    void followNode(engine::Node* node);

    // The layer update; the first one that knows the followed point records
    // it and moves nothing.
    void transformLayerPositions();

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

private:
    std::string followedNodeUUID_;
    LevelHeldNode followedNode_;
    engine::Vec2 lastPosition_;
    engine::Vec2 initialPosition_;
};
