/*
 * Decides in two stages whether the daily reward is due. checkAvailability compares the stored
 * reward time with the device clock and, when that looks promising, requests the server's time
 * into a file. The completion callback reads that file, compares it with the same stored time and
 * shows the popup. setParentLayer has to come before the answer, or show has nowhere to put it.
 * The accepted time waits in serverTime_ until saveRewardTime stores it as the start of the next
 * day's wait.
 */
#include "screens/DailyRewardManager.h"

#include "engine/base/Trace.h"
#include "engine/files/FileUtils.h"
#include "engine/menus/Menu.h"
#include "engine/time/Clock.h"
#include "platform/DownloadManager.h"
#include "platform/PlatformSettings.h"
#include "platform/SharedMediator.h"
#include "screens/RewardMenu.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

DailyRewardManager* instance = nullptr;

// The storage holds a signed int. Going through uint32_t brings times beyond its positive range
// back unchanged: 2147483648 is stored as -2147483648 and read as 2147483648 again.
// storeRewardTime does the reverse.
int64_t storedRewardTime() {
    return static_cast<int64_t>(
        static_cast<uint32_t>(SharedMediator::sharedMediator()->getIntForKey(DailyRewardManager::kLastRewardKey)));
}

void storeRewardTime(int64_t seconds) {
    SharedMediator::sharedMediator()->setIntForKey(static_cast<int>(static_cast<uint32_t>(seconds)),
                                                   DailyRewardManager::kLastRewardKey);
}

} // namespace

DailyRewardManager* DailyRewardManager::getInstance() {
    if (!instance) {
        instance = new DailyRewardManager();
        instance->init();
    }
    return instance;
}

void DailyRewardManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void DailyRewardManager::init() {
    lastRewardTimeServer_ = lastRewardTimeLocal_ = storedRewardTime();
    // Zero stands for nothing stored yet.
    if (lastRewardTimeLocal_ != 0) return;
    // The first reward comes a day after the first main menu at the soonest.
    lastRewardTimeServer_ = lastRewardTimeLocal_ = engine::Clock::wallSecondsWhole();
    storeRewardTime(lastRewardTimeLocal_);
    SharedMediator::sharedMediator()->synchronize();
}

void DailyRewardManager::setParentLayer(engine::Node* parent, engine::Menu* menu) {
    parentLayer_ = parent;
    parentMenu_ = menu;
}

void DailyRewardManager::checkAvailability() { checkAvailabilityLocal(); }

void DailyRewardManager::checkAvailabilityLocal() {
    // Also sets the time that requestCompleteBlock will measure the server's answer against.
    lastRewardTimeServer_ = lastRewardTimeLocal_ = storedRewardTime();
    // With a stored time of 1000000 the server is asked from 1086400 on; at 1086399 it is not.
    const int64_t elapsed = engine::Clock::wallSecondsWhole() - lastRewardTimeLocal_;
    // A device clock set back before the stored time asks too: the server decides.
    const bool worthAsking = elapsed >= kDaySeconds || elapsed < 0;
    engine::trace::Event("dailyreward.check").field("elapsed", elapsed).field("ask", worthAsking);
    if (worthAsking) checkAvailabilityServer();
}

std::string DailyRewardManager::serverTimePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kServerTimeFile;
}

void DailyRewardManager::checkAvailabilityServer() {
    // A file left by an earlier answer must never pass for this one's.
    std::remove(serverTimePath().c_str());
    DownloadManager::sharedManager()->sendRequest(
        PlatformSettings::timeService(), serverTimePath(),
        [](DMRequest* request, bool success, int code) {
            // Looks the manager up when the answer comes and captures no pointer, as the instance
            // that asked may have been destroyed by then.
            DailyRewardManager::getInstance()->requestCompleteBlock(request, success, code);
        },
        nullptr);
}

// Skips leading white space and reads digits up to the first other character: "12ab" gives 12,
// "-5" gives 0, and a missing or empty file gives 0 too.
int64_t DailyRewardManager::readServerTime() {
    std::ifstream in(serverTimePath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    int64_t seconds = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // Tested after every digit, so the value before the multiplication fits in 32 bits and the
        // product stays far inside int64_t.
        seconds = seconds * 10 + (text[at] - '0');
        // Beyond 32 bits it is no time this game can store.
        if (seconds > std::numeric_limits<uint32_t>::max()) return 0;
    }
    return seconds;
}

void DailyRewardManager::requestCompleteBlock(DMRequest*, bool success, int code) {
    const int64_t answer = success ? readServerTime() : 0;
    const int64_t elapsed = answer - lastRewardTimeServer_;
    const bool due = answer > 0 && elapsed >= kDaySeconds;
    engine::trace::Event("dailyreward.answer")
        .field("success", success)
        .field("code", code)
        .field("serverTime", answer)
        .field("due", due);
    // An empty, broken or zero answer, or one before the last reward, is a
    // failure: nothing is kept of it.
    if (answer <= 0 || elapsed < 0) return;
    // Kept even when the reward is not due yet, and set before show because the popup's buttons
    // lead to saveRewardTime, which needs it.
    serverTime_ = answer;
    if (due) show();
}

void DailyRewardManager::show() {
    if (!parentLayer_ || !parentMenu_ || popup_) return;
    RewardMenu* popup = RewardMenu::create();
    if (!popup) return;
    // A plain pointer that does not keep the popup alive; popupGone has to clear it, or no further
    // popup would show.
    popup_ = popup;
    parentLayer_->addChild(popup, kPopupZOrder);
    popup->setParentLayerMenu(parentMenu_);
    engine::trace::Event("dailyreward.shown");
}

void DailyRewardManager::popupGone(RewardMenu* popup) {
    // Reads instance directly, so that a popup destroyed late does not create a new manager. The
    // comparison keeps an old popup from clearing the entry of a newer one.
    if (instance && instance->popup_ == popup) instance->popup_ = nullptr;
}

void DailyRewardManager::saveRewardTime() {
    // Zero until a valid answer has arrived; without one neither the time nor the day count
    // changes.
    if (serverTime_ <= 0) return;
    SharedMediator* storage = SharedMediator::sharedMediator();
    storeRewardTime(serverTime_);
    storage->setIntForKey(storage->getIntForKey(kRewardDaysKey) + 1, kRewardDaysKey);
    storage->synchronize();
    // Keeps a later answer within the same day from counting as due before the storage is read
    // again.
    lastRewardTimeServer_ = serverTime_;
    engine::trace::Event("dailyreward.saved").field("serverTime", serverTime_);
}
