/*
 * Holds the table that ties each Java native declaration to the C++ function behind it, and
 * derives the exported symbol name from a row. JavaSide.cpp walks the table to register the
 * functions by pointer, while jniSymbolName gives the name by which a JVM would find the same
 * function in a loaded library.
 */
#include "NativeMethods.h"

#include "platform/android/NativeCallbacks.h"

const std::vector<NativeMethod>& nativeMethods() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid. Class and method names must match the Java spelling letter for letter,
    // "DownloadManagerNeitive" included. The cast to void* hides the function's type from the
    // compiler, so a signature such as "(III)V", three ints and no result, has to be kept equal to
    // the function's parameters by hand.
    static const std::vector<NativeMethod> methods = {
        {"com/event/back/button/BackButtonEventNative", "didPressBackBattonNative", "()V",
         reinterpret_cast<void*>(&Java_com_event_back_button_BackButtonEventNative_didPressBackBattonNative)},
        {"com/downloadmanager/DownloadManagerNeitive", "setDownloadPercent", "(II)V",
         reinterpret_cast<void*>(&Java_com_downloadmanager_DownloadManagerNeitive_setDownloadPercent)},
        {"com/downloadmanager/DownloadManagerNeitive", "setDownloadComplate", "(III)V",
         reinterpret_cast<void*>(&Java_com_downloadmanager_DownloadManagerNeitive_setDownloadComplate)},
        {"com/alert/message/AlertMessageHelperNative", "setMessageInfo", "(I)V",
         reinterpret_cast<void*>(&Java_com_alert_message_AlertMessageHelperNative_setMessageInfo)},
        {"com/video/ads/VungleNative", "setVungleNative", "(I)V",
         reinterpret_cast<void*>(&Java_com_video_ads_VungleNative_setVungleNative)},
        {"com/video/ads/RewardedVideoNative", "setRewardVideoNative", "(I)V",
         reinterpret_cast<void*>(&Java_com_video_ads_RewardedVideoNative_setRewardVideoNative)},
        {"com/video/ads/UnityNative", "setUnityNative", "(I)V",
         reinterpret_cast<void*>(&Java_com_video_ads_UnityNative_setUnityNative)},
        {"com/video/ads/ColoneNative", "setColoneNative", "(I)V",
         reinterpret_cast<void*>(&Java_com_video_ads_ColoneNative_setColoneNative)},
        {"com/google/ads/ADSHelperNative", "interstitialDidDismissScreen", "()V",
         reinterpret_cast<void*>(&Java_com_google_ads_ADSHelperNative_interstitialDidDismissScreen)},
        {"com/google/ads/ADSHelperNative", "interstitialDidFail", "()V",
         reinterpret_cast<void*>(&Java_com_google_ads_ADSHelperNative_interstitialDidFail)},
        {"com/facebook/FaceBookNative", "facebookShareDidComplete", "(I)V",
         reinterpret_cast<void*>(&Java_com_facebook_FaceBookNative_facebookShareDidComplete)},
        {"com/facebook/FaceBookNative", "facebookInviteDidComplete", "(I)V",
         reinterpret_cast<void*>(&Java_com_facebook_FaceBookNative_facebookInviteDidComplete)},
    };
    return methods;
}

std::string jniSymbolName(const NativeMethod& method) {
    // None of the Java names holds a character that the rule escapes.
    std::string symbol = std::string("Java_") + method.className + "_" + method.name;
    // Turns "com/video/ads/UnityNative" with "setUnityNative" into
    // "Java_com_video_ads_UnityNative_setUnityNative". A name with an underscore of its own would
    // need the rule's "_1" escape, which this loop does not write.
    for (char& c : symbol) {
        if (c == '/') c = '_';
    }
    return symbol;
}
