/*
 * Forwards ad requests to the Java bridge and holds no state, so the answers about the banner and
 * the rewarded video are asked of the bridge at every call.
 */
#include "platform/GameAdsManager.h"

#include "platform/android/JavaBridge.h"

GameAdsManager* GameAdsManager::getInstace() {
    static GameAdsManager* instance = new GameAdsManager();
    return instance;
}

void GameAdsManager::setDelegate(GameAdsManagerDelegate* delegate) { setAdsDelegate(delegate); }
void GameAdsManager::clearDelegate(GameAdsManagerDelegate* delegate) { forgetAdsDelegate(delegate); }

// The first argument tells showing from hiding; flag is only passed on.
void GameAdsManager::showBanerView(bool flag) { setVisibleAdmobJNI(true, flag); }
void GameAdsManager::hideBanerView() { setVisibleAdmobJNI(false, false); }
bool GameAdsManager::isBanerViewShowed() { return isBanerViewShowedAndroid(); }

void GameAdsManager::showInterstitial() { showIntertitialJNI(); }
void GameAdsManager::showSecondaryInterstitial() { showIntertitialSecondaryAndroid(); }
// A constant, so true does not promise that an ad will appear.
bool GameAdsManager::isInterstatialReady() { return true; }

bool GameAdsManager::isRewardVideoAdsAvailable() { return isRewardVideoAvailabilityAndroid(); }
void GameAdsManager::loadRewardVideoAds() { loadRewardVideoAndroid(); }
void GameAdsManager::playRewardVideoAds() { playRewardVideoAndroid(); }
