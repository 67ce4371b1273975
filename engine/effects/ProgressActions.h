#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage to a value over the duration, from
// wherever it stands when the action starts. A target that is not a progress
// timer is left alone.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float from_ = 0.0f;
    float to_ = 0.0f;
};

// The same between two given percentages.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);

    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float from_ = 0.0f;
    float to_ = 0.0f;
};

} // namespace engine
