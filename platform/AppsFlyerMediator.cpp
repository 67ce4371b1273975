/*
 * Decides once per install whether its launches are reported and keeps the answer as one of two
 * stored flags. tryTrackAppLaunch looks at the flags first and draws against the configured
 * percentage only when neither is set, while trackAppLaunch reports without looking at them.
 */
#include "platform/AppsFlyerMediator.h"

#include "platform/ConfigManager.h"
#include "platform/SharedMediator.h"
#include "platform/android/JavaBridge.h"

#include <cstdlib>
#include <utility>

namespace {

// Two flags give three states: with neither set, no draw has been recorded yet.
constexpr const char* kShouldTrack = "AppsFlyerShouldTrack";
constexpr const char* kShouldNotTrack = "AppsFlyerShouldNotTrack";

} // namespace

AppsFlyerMediator* AppsFlyerMediator::getMediator() {
    static AppsFlyerMediator* instance = new AppsFlyerMediator();
    return instance;
}

AppsFlyerMediator::AppsFlyerMediator() : random_([] { return arc4random(); }) {}

void AppsFlyerMediator::setRandomSource(RandomSource source) { random_ = std::move(source); }

void AppsFlyerMediator::configure() { androidConfigure(); }

void AppsFlyerMediator::trackAppLaunch() { androidAppLunch(); }

void AppsFlyerMediator::tryTrackAppLaunch() {
    SharedMediator* store = SharedMediator::sharedMediator();
    if (store->getIntForKey(kShouldTrack) != 0) {
        trackAppLaunch();
        return;
    }
    if (store->getIntForKey(kShouldNotTrack) != 0) return;

    // Not flushed: the decision becomes permanent with the next flush by
    // anyone, and a kill before then only means drawing again.
    if (drawIntoReportingShare()) {
        trackAppLaunch();
        store->setIntForKey(1, kShouldTrack);
    } else {
        store->setIntForKey(1, kShouldNotTrack);
    }
}

bool AppsFlyerMediator::drawIntoReportingShare() {
    const engine::ValueMap details = ConfigManager::sharedConfigManager()->getDetails();
    const auto percent = details.find("AppsFlyer");
    // Without a configured percentage the install reports, as it would at 100.
    if (percent == details.end()) return true;
    // The draw runs from 0 to 99: at 30 percent, 0 to 29 report; 0 admits none and 100 all.
    const auto draw = static_cast<int>(random_() % 100u);
    return draw < percent->second.asInt();
}
