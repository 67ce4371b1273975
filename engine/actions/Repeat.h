#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays an action a number of times. Every loop restarts it from the state
// the previous loop left and ends with its end state, also when one step
// spans several loops. Zero times does nothing.
class Repeat : public ActionInterval {
public:
    // Null for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    virtual bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned loopsDone_ = 0;
};

// Plays an action over and over until stopped. Time left over at the end of
// a loop is carried into the next, so loops do not drift; a loop of zero
// length runs once per step.
class RepeatForever : public ActionInterval {
public:
    // Null for a null action.
    static RepeatForever* create(ActionInterval* action);

    virtual bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return inner_; }

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
