/*
 * Counts events of four kinds and shows an interstitial when the configured number or score is
 * reached. Each handler reads its record anew, and the record also chooses between the primary and
 * the secondary ad of GameAdsManager.
 */
#include "platform/InterstatialManager.h"

#include "platform/ConfigManager.h"
#include "platform/GameAdsManager.h"

namespace {

InterstatialManager* instance = nullptr;

Interstitial* currentRecords() {
    return ConfigManager::sharedConfigManager()->getInterstitial();
}

void showInterstitial(const Interstitial::Moment& moment) {
    GameAdsManager* ads = GameAdsManager::getInstace();
    if (moment.showSecondary) {
        ads->showSecondaryInterstitial();
    } else {
        ads->showInterstitial();
    }
}

// Equality, not a threshold: a count of 0 or less never shows anything.
void countEvent(int& counter, const Interstitial::Moment& moment) {
    ++counter;
    // With a count of 3 the third event shows an ad and the next round starts from zero.
    if (counter == moment.count) {
        counter = 0;
        showInterstitial(moment);
    }
}

} // namespace

InterstatialManager* InterstatialManager::sharedManager() {
    if (!instance) instance = new InterstatialManager();
    return instance;
}

void InterstatialManager::destroyInstance() {
    delete instance;
    // Needed so that sharedManager() builds a new manager instead of returning the deleted one.
    instance = nullptr;
}

void InterstatialManager::onEnter() {
    countEvent(enterCount_, currentRecords()->getOnEnter());
}

void InterstatialManager::onExit() {
    countEvent(exitCount_, currentRecords()->getOnExit());
}

void InterstatialManager::onStart() {
    countEvent(startCount_, currentRecords()->getOnStart());
}

void InterstatialManager::onStop(int score) {
    const Interstitial::Moment moment = currentRecords()->getOnStop();
    stopTotal_ += score;
    // With a configured total of 100, runs of 60 and 70 reach 130 and show an ad; the extra 30 is
    // dropped, not carried over.
    if (moment.scoreCount != 0 && stopTotal_ >= moment.scoreCount) {
        stopTotal_ = 0;
        showInterstitial(moment);
    }
}
