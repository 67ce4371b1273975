#pragma once

#include "level/LevelNodeProtocol.h"

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

class LevelDictionary;

// A level node that pushes the bodies inside it once per visit: a linear area
// every body whose position lies in its rectangle, along its direction; a
// radial area the bodies within its radius, toward its centre, harder the
// nearer. Box2D moves only dynamic bodies by impulses.
class LevelGravityArea : public engine::Node, public LevelNodeProtocol {
public:
    static LevelGravityArea* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);

    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isGravityArea() const override { return true; }

    bool isRadial() const { return radial_; }
    float getForce() const { return force_; }
    engine::Vec2 getDirection() const { return direction_; }
    // The area in the game world node's space, where bodies live, however
    // the camera moves or zooms the world; rotation and the scale of the
    // ancestors are not applied.
    engine::Rect globalRect() const;

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    LevelGravityArea() = default;

private:
    engine::Vec2 anchorInBodySpace() const;
    void pushBodies();

    bool radial_ = false;
    float force_ = 0.0f;
    engine::Vec2 direction_;
};
