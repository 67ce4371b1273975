/*
 * Forwards the game's requests to the code that carries them out: the key-value store for saved
 * values, the Java bridge for services and device calls, LocalizationManager for texts. The object
 * has no state of its own, so whatever a call changes lives behind those. Analytics views and
 * events also leave a trace event before they go to Java, and numbers are narrowed on the way to
 * the types the bridge takes.
 */
#include "platform/SharedMediator.h"

#include "engine/base/Trace.h"
#include "engine/data/NumberText.h"
#include "engine/storage/UserDefault.h"
#include "platform/LocalizationManager.h"
#include "platform/PlatformSettings.h"
#include "platform/android/JavaBridge.h"

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

} // namespace

SharedMediator* SharedMediator::sharedMediator() {
    static SharedMediator* instance = new SharedMediator();
    return instance;
}

// The store takes the key first while callers here pass the value first, so each setter swaps the
// two. In setStringForKey() both can be text: two literals given in the wrong order still compile,
// and the key is then saved under the value.
void SharedMediator::setIntForKey(int value, const char* key) { store()->setIntegerForKey(key, value); }
int SharedMediator::getIntForKey(const char* key) { return store()->getIntegerForKey(key, 0); }
void SharedMediator::setFloatForKey(float value, const char* key) { store()->setFloatForKey(key, value); }
float SharedMediator::getFloatForKey(const char* key) { return store()->getFloatForKey(key, 0.0f); }
void SharedMediator::setStringForKey(const std::string& value, const char* key) {
    store()->setStringForKey(key, value);
}
std::string SharedMediator::getStringForKey(const char* key) { return store()->getStringForKey(key, ""); }
void SharedMediator::synchronize() { store()->flush(); }

void SharedMediator::trackView(const char* screenName) {
    engine::trace::Event("analytics").field("kind", "view").field("screen", screenName);
    sendViewAnalitics(screenName);
}

void SharedMediator::sendEvent(const char* category, const char* action, const char* label, float value) {
    // Converted once, so that the trace and the Java side report the same number: 1.9 becomes 1 in
    // both.
    const int whole = engine::saturateToInt(value);
    engine::trace::Event("analytics")
        .field("kind", "event")
        .field("category", category)
        .field("action", action)
        .field("label", label)
        .field("value", whole);
    sendEventAnalitics(category, action, label, whole);
}

void SharedMediator::syncAnalyticsData() { dispatch(); }
void SharedMediator::setSyncInterval(double seconds) { setDispatchPeriod(engine::saturateToInt(seconds)); }

void SharedMediator::authenticate() { signInAndroid(); }
bool SharedMediator::authenticated() { return isSignedInAndroid(); }
void SharedMediator::showLeaderboard() { showLeaderboardsAndroid(); }
void SharedMediator::showLeaderboard(const char* leaderboardId) { showLeaderboardAndroid(leaderboardId); }
void SharedMediator::reportScore(int64_t /*score*/) {}
void SharedMediator::reportScore(int64_t score, const char* leaderboardId) {
    // The bridge takes an int. The step through uint32_t keeps the low half of the score:
    // 4294967301, which is 2^32 + 5, goes out as 5, while a score from 0 to 2147483647 arrives
    // unchanged.
    submitScoreAndroid(leaderboardId, static_cast<int32_t>(static_cast<uint32_t>(score)));
}
void SharedMediator::showAchievements() { showAchievementsAndroid(); }
void SharedMediator::reportAchievement(const char* achievementId, float progress) {
    // The bridge takes whole steps, so the fraction is dropped: a progress of 2.7 is passed on as
    // 2, and one of 0.5 as 0.
    incrementAchievementAndroid(achievementId, engine::saturateToInt(progress));
}

std::string SharedMediator::getAppVersion() { return std::to_string(getAppVersionAndroid()); }
std::string SharedMediator::getPlatformName() { return "Android"; }
bool SharedMediator::isWeakDevice() { return false; }
bool SharedMediator::isSDDevices() { return isSdDeviceAndroid(); }
void SharedMediator::sentMail() { sentMailAndroid(); }
void SharedMediator::openUrl(const std::string& url) { openUrlAndroid(url.c_str()); }
// The package name is asked of the Java side at each call. Its fallback is an empty text, in which
// case the address ends at "id=".
void SharedMediator::openRateus() { openUrl(PlatformSettings::appDetailsPrefix() + getpackageName()); }
void SharedMediator::startVibrate() { vibrationStartAndroid(); }
void SharedMediator::stopVibrate() { vibrationStopAndroid(); }
void SharedMediator::vibrate() { vibrationAndroid(); }

bool SharedMediator::isFileExist(const std::string& path) { return isFileExitsAndroid(path.c_str()); }
void SharedMediator::createDirectoryAtPath(const std::string& path) { createDirectoryAtPathAndroid(path.c_str()); }
std::vector<std::string> SharedMediator::getContentsOfDirectoryAtPath(const std::string& path) {
    return getContentsOfDirectoryAtPathAndroid(path.c_str());
}

std::string SharedMediator::getLocalizationString(const char* key) {
    // A null key becomes an empty one, because building a std::string from a null pointer is
    // undefined behaviour.
    return LocalizationManager::GetInstance()->GetLocalizedString(key ? key : "");
}
