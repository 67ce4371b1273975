#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace engine {

// An action that happens at once: done after one step, in which its update
// runs once.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

private:
    bool done_ = false;
};

// Calls a function. The function may stop or run actions, remove the target
// from the scene, or run this very action again.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);

    virtual bool init(const std::function<void()>& function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();

    virtual bool init() { return true; }
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();

    virtual bool init() { return true; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    virtual bool init(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

// Takes the target out of its parent with cleanup, which also stops its
// actions; the node goes once nothing else holds it.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    virtual bool init() { return true; }
    RemoveSelf* clone() const override;
    void update(float t) override;
};

} // namespace engine
