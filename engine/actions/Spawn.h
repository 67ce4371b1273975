#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

#include <vector>

namespace engine {

// Runs its parts together. It lasts as long as the longest part; a shorter
// one is followed by a wait, so it reaches its end state when its own time is
// up and an instant part fires at the start.
class Spawn : public ActionInterval {
public:
    // Null when the list is empty or holds a null part.
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);

    virtual bool init(const std::vector<FiniteTimeAction*>& parts);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Every part padded to the longest duration.
    RefVector<FiniteTimeAction> parts_;
};

} // namespace engine
