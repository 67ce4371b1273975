#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Where a move that stacks puts its target: the run's offset on top of its
// start, the start following whatever else moved the target (another move,
// game code) since this placement last put it somewhere.
class StackingPlacement {
public:
    void begin(const Vec2& position) { start_ = previous_ = position; }
    void place(Node* target, const Vec2& offset);

private:
    Vec2 start_;
    Vec2 previous_;
};

// Moves by a delta. Moves stack: whatever else moves the target meanwhile
// is kept and the delta is added on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    virtual bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;

private:
    StackingPlacement placement_;
};

// Moves to a position, taking the delta from where the target is at the start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    bool init(float duration, const Vec2& position) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 endPosition_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    virtual bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Starts on the target, heading for the given end scales.
    void startTowards(Node* target, float endScaleX, float endScaleY);

    // The end scales; ScaleBy keeps its factors here.
    float scaleX_ = 1.0f, scaleY_ = 1.0f;

private:
    float startScaleX_ = 1.0f, startScaleY_ = 1.0f;
    float deltaX_ = 0.0f, deltaY_ = 0.0f;
};

// Multiplies the scale the target has at the start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // Undefined where a factor is zero.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

// Rotates to an angle in degrees (clockwise) the short way round: the turn
// is at most half a circle, so the target ends at the angle modulo 360.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    virtual bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endAngle_ = 0.0f;
    float startAngle_ = 0.0f;
    float turn_ = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    virtual bool init(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float turn_ = 0.0f;
    float startAngle_ = 0.0f;
};

} // namespace engine
