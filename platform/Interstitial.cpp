/*
 * Turns the configuration's dictionary into four plain records, filled once at creation, so later
 * changes to the dictionary do not reach them.
 */
#include "platform/Interstitial.h"

#include "platform/ConfigValues.h"

namespace {

// A missing dictionary or key reads as 0, which leaves that moment without ads. scoreCount stays 0
// unless withScore is set, so a stray "ScoreCount" under another moment has no effect.
Interstitial::Moment readMoment(const engine::ValueMap& interstitial, const char* name, bool withScore) {
    const engine::ValueMap& moment = configMap(interstitial, name);
    Interstitial::Moment record;
    record.count = configValue(moment, "Count").asInt();
    record.scoreCount = withScore ? configValue(moment, "ScoreCount").asInt() : 0;
    // Written as an integer or a boolean in the published files.
    record.showSecondary = configValue(moment, "ShowSecondary").asInt() != 0;
    return record;
}

} // namespace

Interstitial* Interstitial::createWithValueMap(const engine::ValueMap& interstitial) {
    return engine::createWith(&Interstitial::initWithValuemap, interstitial);
}

bool Interstitial::initWithValuemap(const engine::ValueMap& interstitial) {
    onEnter_ = readMoment(interstitial, "On Enter", false);
    onExit_ = readMoment(interstitial, "On Exit", false);
    onStart_ = readMoment(interstitial, "On Start", false);
    onStop_ = readMoment(interstitial, "On Stop", true);
    return true;
}
