#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays an action with its progress reshaped. Every curve starts at 0 and
// ends at exactly 1; the elastic one overshoots in between.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // False for a null action.
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// A curve with a rate: a power, rate 1 being linear.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    bool initWithRate(ActionInterval* action, float rate);

    float rate_ = 1.0f;
};

// Starts slowly: t to the power rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    virtual bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

protected:
    float ease(float t) const override;
};

// Ends slowly: t to the power 1 / rate.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    virtual bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// Eases in over the first half and out over the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

    virtual bool init(ActionInterval* action, float rate) { return initWithRate(action, rate); }
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// Shoots past the end and settles in a decaying swing; the period is the
// length of one swing as a fraction of the duration. A period that is not
// positive takes the default.
class EaseElasticOut : public ActionEase {
public:
    static constexpr float DEFAULT_PERIOD = 0.3f;

    static EaseElasticOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);

    virtual bool init(ActionInterval* action, float period);
    EaseElasticOut* clone() const override;
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override;

private:
    float period_ = DEFAULT_PERIOD;
};

} // namespace engine
