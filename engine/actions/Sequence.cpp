/*
 * Plays parts in turn by mapping overall progress onto a table of end times. An update first finds
 * the part in charge, then starts, completes and stops each part passed on the way, and last gives
 * the part in charge its local progress. Starting or updating a part can run code that ends this
 * run, so the helpers report that and update returns at once.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    return createWith(&Sequence::init, parts);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& parts) {
    if (parts.empty() || std::find(parts.begin(), parts.end(), nullptr) != parts.end()) return false;
    float end = 0.0f;
    for (FiniteTimeAction* part : parts) {
        parts_.pushBack(part);
        end += part->getDuration();
        // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3.
        ends_.push_back(end);
    }
    return initWithDuration(end);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* part : parts_) copies.push_back(part->clone());
    return keepingDuration(create(copies));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = parts_.raw().rbegin(); it != parts_.raw().rend(); ++it) reversed.push_back((*it)->reverse());
    return keepingDuration(create(reversed));
}

void Sequence::startWithTarget(Node* target) {
    // A restart abandons the part in progress.
    if (nextStarted_ && next_ < parts_.size()) parts_[next_]->stop();
    ActionInterval::startWithTarget(target);
    next_ = 0;
    nextStarted_ = false;
}

void Sequence::stop() {
    if (nextStarted_ && next_ < parts_.size()) parts_[next_]->stop();
    nextStarted_ = false;
    ActionInterval::stop();
}

bool Sequence::startNext(unsigned run) {
    if (nextStarted_) return true;
    // Set before the call, so that a stop or restart made while the part is starting finds it
    // marked as started and stops it.
    nextStarted_ = true;
    parts_[next_]->startWithTarget(target_);
    return isStillRun(run);
}

bool Sequence::finishNext(unsigned run) {
    if (!startNext(run)) return false;
    parts_[next_]->update(1.0f);
    if (!isStillRun(run)) return false;
    parts_[next_]->stop();
    ++next_;
    nextStarted_ = false;
    return true;
}

void Sequence::update(float t) {
    // Once the last part is finished, next_ is past the end and later updates do nothing.
    if (!target_ || next_ >= parts_.size()) return;
    const unsigned run = currentRun();
    // Mapped onto the parts' own total, so a changed duration stretches them all.
    const float time = t * ends_.back();

    std::size_t inCharge = next_;
    while (inCharge + 1 < parts_.size() && time >= ends_[inCharge]) ++inCharge;
    // With ends 1, 1 and 3, a step to time 1 puts the third part in charge, so the first and the
    // instant second are finished here in order.
    while (next_ < inCharge) {
        if (!finishNext(run)) return;
    }

    const float start = next_ > 0 ? ends_[next_ - 1] : 0.0f;
    const float length = ends_[next_] - start;
    if (length <= 0.0f) {
        // An instant part is in charge only at either end; it fires once, on time.
        if (time >= start) finishNext(run);
        return;
    }
    if (!startNext(run)) return;
    // A part from 1 to 3 gets 0.5 at time 2; a time before its start gives a negative value.
    parts_[next_]->update(time == ends_[next_] ? 1.0f : (time - start) / length);
}

} // namespace engine
