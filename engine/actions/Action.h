#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action is started on a target, stepped by the
// action manager each frame, and stopped when done or removed.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy, not started.
    virtual Action* clone() const = 0;
    // Begins (or restarts) the action on the target.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t, 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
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
