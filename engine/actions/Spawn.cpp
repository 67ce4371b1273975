/*
 * Plays several parts at once by making them equally long. Building wraps each shorter part in a
 * sequence with a trailing wait, after which the same progress value suits every part and update
 * simply passes it on. Starting or updating one part may end the whole run, so both loops check
 * for that between parts.
 */
#include "engine/actions/Spawn.h"

#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) { return createWith(&Spawn::init, parts); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& parts) {
    if (parts.empty() || std::find(parts.begin(), parts.end(), nullptr) != parts.end()) return false;
    float longest = 0.0f;
    for (FiniteTimeAction* part : parts) longest = std::max(longest, part->getDuration());
    for (FiniteTimeAction* part : parts) {
        // With durations 2 and 0.5 the short part gets a wait of 1.5; at t = 0.25 its sequence
        // stands at time 0.5 and the part is complete.
        const float shortBy = longest - part->getDuration();
        parts_.pushBack(shortBy > 0.0f ? Sequence::create({part, DelayTime::create(shortBy)}) : part);
    }
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Copies are taken of the padded parts, so the waits come along.
    for (FiniteTimeAction* part : parts_) copies.push_back(part->clone());
    return keepingDuration(create(copies));
}

// The padded parts reverse into a wait followed by the reversed part, so
// every part still ends with the spawn.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* part : parts_) reversed.push_back(part->reverse());
    return keepingDuration(create(reversed));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = currentRun();
    for (FiniteTimeAction* part : parts_) {
        part->startWithTarget(target);
        // If a part's start ended this run, starting the rest would leave them running with nobody
        // in charge.
        if (!isStillRun(run)) return;
    }
}

void Spawn::stop() {
    for (FiniteTimeAction* part : parts_) part->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const unsigned run = currentRun();
    for (FiniteTimeAction* part : parts_) {
        // Checked before each part, so once one part ends the run its later siblings get no
        // further progress.
        if (!isStillRun(run)) return;
        part->update(t);
    }
}

} // namespace engine

