#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action spread over its duration. The first step after a start shows the
// start state (progress 0) and does not consume time, so an action started in
// the middle of a frame begins from where it was put; every later step adds
// its dt. A zero duration completes in the first step.
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const { return float(elapsed_); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    // A negative or undefined duration counts as zero.
    bool initWithDuration(float duration);
    // For clone() and reverse() of an action made of parts: the copy takes
    // this one's duration, which setDuration() may have changed since the
    // parts' durations set it. Null stays null.
    template <class Copy>
    Copy* keepingDuration(Copy* copy) const {
        if (copy) copy->setDuration(duration_);
        return copy;
    }

    // Summed in double: in float, sixty steps of a rounded 1/60 fall short of
    // one second and every whole duration would end a frame late.
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

// Waits; the usual filler between the parts of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    virtual bool init(float duration) { return initWithDuration(duration); }
};

} // namespace engine
