/*
 * Replays an inner action, either a fixed number of times or without end. The counted form is
 * driven by progress and splits it into loops, while the endless form is driven by time and passes
 * each loop's surplus to the next. Calls into the inner action can end or restart the repeat
 * itself, so both take the run number first and leave as soon as it is no longer current.
 */
#include "engine/actions/Repeat.h"

namespace engine {

// --- a number of times ------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createWith(&Repeat::init, action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * float(times));
}

Repeat* Repeat::clone() const { return keepingDuration(create(inner_->clone(), times_)); }

Repeat* Repeat::reverse() const { return keepingDuration(create(inner_->reverse(), times_)); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    loopsDone_ = 0;
    // With zero times the inner action is never started, so stop and update must leave it alone
    // too.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (times_ > 0) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) return;
    const unsigned run = currentRun();
    const float loops = t * float(times_);
    // The last loop is never finished here. With 3 times, t = 0.5 gives loops = 1.5: one loop is
    // finished and the second stands at 0.5. At t = 1 the count stops at 2 and the update below
    // gets exactly 1.
    while (loopsDone_ + 1 < times_ && loops >= float(loopsDone_ + 1)) {
        inner_->update(1.0f);
        if (!isStillRun(run)) return;
        inner_->stop();
        ++loopsDone_;
        inner_->startWithTarget(target_);
        if (!isStillRun(run)) return;
    }
    inner_->update(loops - float(loopsDone_));
}

// --- for ever ---------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWith(&RepeatForever::init, action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const unsigned run = currentRun();
    inner_->step(dt);
    while (isStillRun(run) && inner_->isDone()) {
        // A loop of length 1 that has reached 2.5 leaves 1.5, which finishes the next loop as well
        // and leaves 0.5 for the one after.
        const float excess = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // Without this return a loop of no length could be done again at once and hold the while
        // for ever.
        if (!isStillRun(run) || inner_->getDuration() <= 0.0f) return;
        inner_->step(0.0f);
        if (!isStillRun(run)) return;
        inner_->step(excess);
    }
}

} // namespace engine
