#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

#include <vector>

namespace engine {

// Runs its parts one after the other. Each part is started when its turn
// comes and finished (its end state applied, then stopped) exactly once, also
// when one step passes several parts; an instant part fires at its point in
// time. A part's callback may stop, restart or remove anything, the sequence
// included. Progress that goes backwards (an overshooting ease) stays in the
// part in charge and extrapolates it rather than undoing finished parts.
class Sequence : public ActionInterval {
public:
    // Null when the list is empty or holds a null part.
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);

    virtual bool init(const std::vector<FiniteTimeAction*>& parts);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Starts the next part unless it runs already; false when that start
    // ended this run of the sequence.
    bool startNext(unsigned run);
    // Applies the next part's end state and stops it; false as above.
    bool finishNext(unsigned run);

    RefVector<FiniteTimeAction> parts_;
    // Where each part ends, from the start of the sequence.
    std::vector<float> ends_;
    // The first part not yet finished, and whether it has been started.
    std::size_t next_ = 0;
    bool nextStarted_ = false;
};

} // namespace engine
