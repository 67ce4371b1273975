/*
 * Receives the Java side's answers and passes them to the game's receivers on the engine thread.
 * Most natives go through deliverTo, which queues a call for one slot of bridgeReceivers(); the
 * download natives queue a call to the shared DownloadManager instead and use no slot. The ad
 * answers share the ads slot and the two Facebook answers share the social slot, so whoever holds
 * a slot gets every answer sent to it.
 */
#include "platform/android/NativeCallbacks.h"

#include "engine/base/Log.h"
#include "engine/time/TaskQueue.h"
#include "platform/DownloadManager.h"
#include "platform/FacebookMediator.h"
#include "platform/FeaturedAppDelegate.h"
#include "platform/GameAdsManager.h"
#include "platform/NativeAlertView.h"
#include "platform/android/BridgeReceivers.h"

namespace {

// Game state belongs to the engine thread; the Java thread only hands over.
template <class Receiver, class Call>
void deliverTo(Receiver* BridgeReceivers::*slot, Call call) {
    // Captures which slot to read, not the receiver in it. The slot is read once the task runs, so
    // a receiver cleared in the meantime is skipped and a successor gets the answer. The call is
    // copied into the task, so it must hold its values by copy: references to the native's locals
    // would dangle by then.
    engine::runOnEngineThread([slot, call] {
        if (Receiver* receiver = bridgeReceivers().*slot) call(*receiver);
    });
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_event_back_button_BackButtonEventNative_didPressBackBattonNative(JNIEnv*, jclass) {
    deliverTo(&BridgeReceivers::featuredApp, [](FeaturedAppDelegate& receiver) { receiver.shouldShowFeaturedApp(); });
}

JNIEXPORT void JNICALL Java_com_downloadmanager_DownloadManagerNeitive_setDownloadPercent(JNIEnv*, jclass, jint id,
                                                                                          jint percent) {
    // Only the two integers cross to the engine thread. The percentage is passed on unscaled, so
    // 42 arrives as 42.0f, not 0.42f.
    engine::runOnEngineThread([id, percent] {
        DownloadManager::sharedManager()->requestProgressChanged(id, static_cast<float>(percent));
    });
}

JNIEXPORT void JNICALL Java_com_downloadmanager_DownloadManagerNeitive_setDownloadComplate(JNIEnv*, jclass, jint id,
                                                                                           jint success, jint code) {
    // Any non-zero value counts as success, so -1 does too; the code is handed on unchanged for
    // the manager to interpret.
    const bool succeeded = success != 0;
    engine::runOnEngineThread([id, succeeded, code] {
        DownloadManager::sharedManager()->requestDidComplete(id, succeeded, code);
    });
}

JNIEXPORT void JNICALL Java_com_alert_message_AlertMessageHelperNative_setMessageInfo(JNIEnv*, jclass,
                                                                                      jint buttonIndex) {
    deliverTo(&BridgeReceivers::alert, [buttonIndex](NativeAlertViewDelegate& receiver) {
        // There is no native alert object behind the Java dialog, so the first argument is null
        // and a receiver has only the button index to go by.
        receiver.clickedAlertViewAtButtonIndex(nullptr, buttonIndex);
    });
}

JNIEXPORT void JNICALL Java_com_video_ads_VungleNative_setVungleNative(JNIEnv*, jclass, jint completed) {
    const bool watched = completed != 0;
    // Queued directly instead of through deliverTo, so that the log line is written even when no
    // ads receiver is registered.
    engine::runOnEngineThread([watched] {
        engine::log("Java_com_video_ads_VungleNative_setVungleNative");
        if (GameAdsManagerDelegate* receiver = bridgeReceivers().ads) receiver->videoAdsCompleted(watched);
    });
}

JNIEXPORT void JNICALL Java_com_video_ads_RewardedVideoNative_setRewardVideoNative(JNIEnv*, jclass, jint completed) {
    const bool watched = completed != 0;
    // Ends in the same videoAdsCompleted call as the Vungle answer, so the receiver cannot tell
    // from it which network played the video.
    deliverTo(&BridgeReceivers::ads, [watched](GameAdsManagerDelegate& receiver) { receiver.videoAdsCompleted(watched); });
}

// Leaves a log line only; the ads receiver is not told and the integer is ignored.
JNIEXPORT void JNICALL Java_com_video_ads_UnityNative_setUnityNative(JNIEnv*, jclass, jint) {
    engine::runOnEngineThread([] { engine::log("Java_com_video_ads_UnityNative_setUnityNative"); });
}

// This network's answer is not used by the game.
JNIEXPORT void JNICALL Java_com_video_ads_ColoneNative_setColoneNative(JNIEnv*, jclass, jint) {}

JNIEXPORT void JNICALL Java_com_google_ads_ADSHelperNative_interstitialDidDismissScreen(JNIEnv*, jclass) {
    deliverTo(&BridgeReceivers::ads, [](GameAdsManagerDelegate& receiver) { receiver.interstitialDidDismissScreen(); });
}

JNIEXPORT void JNICALL Java_com_google_ads_ADSHelperNative_interstitialDidFail(JNIEnv*, jclass) {
    deliverTo(&BridgeReceivers::ads, [](GameAdsManagerDelegate& receiver) { receiver.interstitialDidFail(); });
}

JNIEXPORT void JNICALL Java_com_facebook_FaceBookNative_facebookShareDidComplete(JNIEnv*, jclass, jint success) {
    // Converted before queuing, so the task carries a plain bool and no JNI value.
    const bool shared = success != 0;
    deliverTo(&BridgeReceivers::social,
              [shared](FacebookMediatorDelegate& receiver) { receiver.facebookShareDidComplete(shared); });
}

JNIEXPORT void JNICALL Java_com_facebook_FaceBookNative_facebookInviteDidComplete(JNIEnv*, jclass, jint success) {
    const bool invited = success != 0;
    deliverTo(&BridgeReceivers::social,
              [invited](FacebookMediatorDelegate& receiver) { receiver.facebookInviteDidComplete(invited); });
}

} // extern "C"
