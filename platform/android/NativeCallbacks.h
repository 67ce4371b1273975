#pragma once

#include <jni.h>

// The natives the Java side calls, under the names its classes declare.
// They run on Java threads, so each only copies its arguments and queues the
// work for the engine thread; the receivers are read when the work runs.
extern "C" {

JNIEXPORT void JNICALL Java_com_event_back_button_BackButtonEventNative_didPressBackBattonNative(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_downloadmanager_DownloadManagerNeitive_setDownloadPercent(JNIEnv*, jclass, jint id,
                                                                                          jint percent);
JNIEXPORT void JNICALL Java_com_downloadmanager_DownloadManagerNeitive_setDownloadComplate(JNIEnv*, jclass, jint id,
                                                                                           jint success, jint code);
JNIEXPORT void JNICALL Java_com_alert_message_AlertMessageHelperNative_setMessageInfo(JNIEnv*, jclass,
                                                                                      jint buttonIndex);
JNIEXPORT void JNICALL Java_com_video_ads_VungleNative_setVungleNative(JNIEnv*, jclass, jint completed);
JNIEXPORT void JNICALL Java_com_video_ads_RewardedVideoNative_setRewardVideoNative(JNIEnv*, jclass, jint completed);
JNIEXPORT void JNICALL Java_com_video_ads_UnityNative_setUnityNative(JNIEnv*, jclass, jint completed);
JNIEXPORT void JNICALL Java_com_video_ads_ColoneNative_setColoneNative(JNIEnv*, jclass, jint completed);
JNIEXPORT void JNICALL Java_com_google_ads_ADSHelperNative_interstitialDidDismissScreen(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_google_ads_ADSHelperNative_interstitialDidFail(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_facebook_FaceBookNative_facebookShareDidComplete(JNIEnv*, jclass, jint success);
JNIEXPORT void JNICALL Java_com_facebook_FaceBookNative_facebookInviteDidComplete(JNIEnv*, jclass, jint success);

} // extern "C"
