#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Geometry.h"

namespace engine {

// A cubic curve from the target's position: two control points and the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Moves along a curve given relative to the start. Stacks with other moves
// as MoveBy does.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    virtual bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The curve the current run follows, relative to its start.
    BezierConfig config_;

private:
    StackingPlacement placement_;
};

// Moves along a curve given in the parent's space. The target can be read
// and replaced at any time; a replacement is followed from the next start,
// beginning wherever the node then is, and the run in progress keeps its
// curve.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    bool init(float duration, const BezierConfig& config) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

    const BezierConfig& getBezierConfig() const { return toConfig_; }
    void setBezierConfig(const BezierConfig& config) { toConfig_ = config; }

private:
    BezierConfig toConfig_;
};

} // namespace engine
