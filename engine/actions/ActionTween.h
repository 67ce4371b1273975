#pragma once

#include "engine/actions/ActionInterval.h"

#include <string>

namespace engine {

// What a node implements to have a named value tweened.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Hands a value running from one number to another, under a key, to a target
// that is an ActionTweenDelegate; on any other target it does nothing.
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    virtual bool init(float duration, const std::string& key, float from, float to);
    ActionTween* clone() const override;
    ActionTween* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::string key_;
    float from_ = 0.0f;
    float to_ = 0.0f;
    ActionTweenDelegate* delegate_ = nullptr;
};

} // namespace engine
