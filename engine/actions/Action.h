#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action is started on a target, stepped by the
// action manager each frame, and stopped when done or removed. One instance
// runs on one target at a time; starting it again restarts it.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy, not started (autoreleased).
    virtual Action* clone() const = 0;
    // Begins (or restarts) the action on the target.
    virtual void startWithTarget(Node* target);
    // Detaches the action from its target; the original target is kept.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t, 0 to 1 (eases may briefly pass either end).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Composites call into their parts, whose callbacks may stop or restart
    // the composite itself; they note the run before the call and give up
    // when this turns false afterwards.
    unsigned currentRun() const { return runs_; }
    bool isStillRun(unsigned run) const { return target_ && runs_ == run; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;

private:
    unsigned runs_ = 0;
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The same action played backwards, where the action allows it; else null.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0.0f;
};

} // namespace engine
