/*
 * Gives each Java feature the game uses a plain C++ function, so that callers handle no JNI. A
 * call names a class, a method and a signature and passes them with its arguments to callJava() or
 * callJavaVoid(); the value placed right after the method is what the caller gets when Java cannot
 * be reached. Answers that come later travel the other way, through the pointers in
 * bridgeReceivers(), which functions here set and clear. Those pointers own nothing, so a receiver
 * must be forgotten before it is destroyed.
 */
#include "platform/android/JavaBridge.h"

#include "engine/base/Log.h"
#include "engine/jni/AndroidLog.h"
#include "platform/android/BridgeReceivers.h"
#include "platform/android/JavaCall.h"

namespace {

// JNI class names, written with slashes for dots. These and the method names below are looked up
// as text at run time, so an odd spelling such as "downloadFIleFRromUrl" has to match the Java
// side letter for letter: changing it here alone breaks the call, and the build still passes.
constexpr const char* kGameServices = "com/google/game/center/activity/NativeUtils";
constexpr const char* kUserInfo = "com/sharepreference/db/SaveUserInfo";
constexpr const char* kLocalization = "com/localization/Localization";
constexpr const char* kAds = "com/google/ads/ADSHelper";
constexpr const char* kSystem = "com/system/action/SystemAction";
constexpr const char* kAnalytics = "com/google/analytics/GoogleAnalyticsApp";
constexpr const char* kSentOption = "com/sent/option/SentOption";
constexpr const char* kSocial = "com/facebook/FacebookAndroidService";
constexpr const char* kFiles = "com/create/file/mediator/CreateFileMediator";
constexpr const char* kImages = "com/share/image/ImageSharing";
constexpr const char* kAttribution = "com/appsflyer/AppsFlyerLibService";
constexpr const char* kVungle = "com/video/ads/VungleVideoAds";
constexpr const char* kRewardedVideo = "com/video/ads/RewardedVideoAdsMediator";
constexpr const char* kUnity = "com/video/ads/UnityVideoAds";
constexpr const char* kColone = "com/video/ads/ColoneVideoAds";

constexpr const char* kVoid = "()V";
constexpr const char* kBoolean = "()Z";
constexpr const char* kTextToVoid = "(Ljava/lang/String;)V";
constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kText = "()Ljava/lang/String;";
// Given as the fourth member of a method by the calls that need this lookup. A call that leaves it
// out gets the default of JavaMethod, so dropping it can change how the class is found.
constexpr JavaLookup kEngine = JavaLookup::Engine;

// The Java side answers a folder listing as one comma-joined text. Every
// comma ends a name, so empty names between commas survive; only a comma at
// the very end adds nothing.
std::vector<std::string> splitListing(const std::string& joined) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // For "a,,b," the passes cut "a" at 0, an empty name at 2 and "b" at 3; start is then 5, the
    // size, and the loop ends without a fourth name. An empty text never enters the loop, so a
    // failed call and an empty folder both give an empty list.
    while (start < joined.size()) {
        const std::size_t comma = joined.find(',', start);
        if (comma == std::string::npos) {
            names.push_back(joined.substr(start));
            break;
        }
        names.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

} // namespace

// Created at first use and shared by the functions here and the natives that deliver the answers.
BridgeReceivers& bridgeReceivers() {
    static BridgeReceivers receivers;
    return receivers;
}

bool isSignedInAndroid() {
    engine::androidLog(engine::ANDROID_LOG_DEBUG, kBridgeLogTag, "call From java isSignedIn");
    // JavaLookup::Bridge is spelled out because the members are given by position and the text
    // comes after it. The fallback of false makes an unreachable Java side read as signed out.
    return callJava(JavaMethod{kGameServices, "isSignedIn", kBoolean, JavaLookup::Bridge,
                               "Found call From java isSignedIn"},
                    false);
}
void signInAndroid() { callJavaVoid({kGameServices, "gameServicesSignIn", kVoid}); }
void signOutAndroid() { callJavaVoid({kGameServices, "gameServicesSignOut", kVoid}); }
void submitScoreAndroid(const char* leaderboardId, int score) {
    // The signature asks for J, so the int is widened to 64 bits: an argument must have the width
    // its signature letter states.
    callJavaVoid({kGameServices, "submitScore", "(Ljava/lang/String;J)V"}, leaderboardId, static_cast<int64_t>(score));
}
void unlockAchievementAndroid(const char* achievementId) {
    callJavaVoid({kGameServices, "unlockAchievement", kTextToVoid}, achievementId);
}
void incrementAchievementAndroid(const char* achievementId, int steps) {
    callJavaVoid({kGameServices, "incrementAchievement", "(Ljava/lang/String;I)V"}, achievementId, steps);
}
void showAchievementsAndroid() { callJavaVoid({kGameServices, "showAchievements", kVoid}); }
void showLeaderboardsAndroid() { callJavaVoid({kGameServices, "showLeaderboards", kVoid}); }
void showLeaderboardAndroid(const char* leaderboardId) {
    callJavaVoid({kGameServices, "showLeaderboard", kTextToVoid}, leaderboardId);
}

void saveUserInfo(const char* first, const char* second) {
    callJavaVoid({kUserInfo, "saveUserInfo", "(Ljava/lang/String;Ljava/lang/String;)V"}, first, second);
}
std::string loadUserInfo(const char* text) {
    return callJava<std::string>({kUserInfo, "loadSavedUserInfo", kTextToText}, "", text);
}
void SynchronizedAndroid() { callJavaVoid({kUserInfo, "Synchronized", kVoid}); }
void setFloatAndroidForKey(const char* key, float value) {
    callJavaVoid({kUserInfo, "setFloatForKey", "(Ljava/lang/String;F)V"}, key, value);
}
// A failed read gives -1 here but 0 in getIntAndroidForKey(), where it cannot be told from a
// stored 0.
float getFloatAndroidForKey(const char* key) {
    return callJava({kUserInfo, "getFloatForKey", "(Ljava/lang/String;)F"}, -1.0f, key);
}
void setIntAndroidForKey(const char* key, int value) {
    callJavaVoid({kUserInfo, "setIntegerForKey", "(Ljava/lang/String;I)V"}, key, value);
}
float getIntAndroidForKey(const char* key) {
    return static_cast<float>(callJava({kUserInfo, "getIntegerForKey", "(Ljava/lang/String;)I"}, 0, key));
}

// The fallback is the word "Empty", not an empty text, so testing the result with empty() does not
// detect a failed call.
std::string getLevelPath() { return callJava<std::string>({kLocalization, "getLevelPath", kText}, "Empty"); }
std::string getLocalizationStringAndroid(const char* key) {
    return callJava<std::string>({kLocalization, "getStringResourceByName", kTextToText}, "", key);
}
std::string getpackageName() { return callJava<std::string>({kLocalization, "getpackageName", kText}, ""); }
// The key goes over as a byte array rather than a Java string, so the Java method receives the
// bytes of the std::string and has to decode them itself.
std::string getLocalizedStringAndroid(const std::string& key) {
    return callJava<std::string>({kLocalization, "getLocalizedString", "([B)Ljava/lang/String;", kEngine}, "",
                                 JavaBytes{key});
}

void showIntertitialJNI() { callJavaVoid({kAds, "showIntertitialJNI", kVoid}); }
void showIntertitialSecondaryAndroid() { callJavaVoid({kAds, "showIntertitialSecondaryJNI", kVoid}); }
void setVisibleAdmobJNI(bool visible, bool secondFlag) {
    callJavaVoid({kAds, "setVisibleAdmobJNI", "(ZZ)V"}, visible, secondFlag);
}
bool isBanerViewShowedAndroid() { return callJava({kAds, "isBanerViewShowed", kBoolean}, false); }
void playVungleVideoAndroid() { callJavaVoid({kVungle, "vunglePlayVideo", kVoid}); }
// Like the other availability questions, this falls back to false, so an unreachable Java side
// looks the same as having no video to play.
bool isVungleAvailabilityAndroid() { return callJava({kVungle, "isVungleAvailability", kBoolean}, false); }
void loadRewardVideoAndroid() { callJavaVoid({kRewardedVideo, "loadRewardedVideoAd", kVoid}); }
void playRewardVideoAndroid() { callJavaVoid({kRewardedVideo, "playRewardVideoAds", kVoid}); }
bool isRewardVideoAvailabilityAndroid() {
    return callJava({kRewardedVideo, "isRewardVideoAdsAvailable", kBoolean}, false);
}
void playUnityVideoAndroid() { callJavaVoid({kUnity, "unityVideoPlay", kVoid}); }
bool isUnityAvailabilityAndroid() { return callJava({kUnity, "isUnityAvailability", kBoolean}, false); }
void playColoneVideoAndroid() { callJavaVoid({kColone, "colonePlayVideo", kVoid}); }
bool isColoneAvailabilityAndroid() { return callJava({kColone, "isColoneAvailability", kBoolean}, false); }

std::vector<std::string> getContentsOfDirectoryAtPathAndroid(const char* path) {
    return splitListing(callJava<std::string>(
        {"com/asset/AssetFolder", "getContentsOfDirectoryAtPath", kTextToText}, "", path));
}
int getAppVersionAndroid() { return callJava({kSystem, "getAppVersion", "()I"}, 1); }
bool isSdDeviceAndroid() { return callJava({kSystem, "isSdDevice", kBoolean}, false); }
void vibrationAndroid() { callJavaVoid({kSystem, "vibration", kVoid}); }
void vibrationStartAndroid() { callJavaVoid({kSystem, "startVibration", kVoid}); }
void vibrationStopAndroid() { callJavaVoid({kSystem, "stopVibration", kVoid}); }

void sendEventAnalitics(const char* category, const char* action, const char* label, int value) {
    callJavaVoid({kAnalytics, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"}, category,
                 action, label, static_cast<int64_t>(value));
}
void sendViewAnalitics(const char* screenName) { callJavaVoid({kAnalytics, "sendView", kTextToVoid}, screenName); }
void setDispatchPeriod(int period) { callJavaVoid({kAnalytics, "setDispatchPeriod", "(I)V"}, period); }
void dispatch() { callJavaVoid({kAnalytics, "dispatch", kVoid}); }

void shareGooglePlus() { callJavaVoid({"com/social/share/SocialShare", "shareGooglePlus", kVoid}); }
void sentMailAndroid() { callJavaVoid({kSentOption, "sendEmail", kVoid}); }
void openUrlAndroid(const char* url) { callJavaVoid({kSentOption, "openUrl", kTextToVoid}, url); }
void zipFileDownload(const char* text) {
    callJavaVoid({"com/android/file/save/ZipFileReadSave", "downloadZipFile", kTextToVoid}, text);
}
void createDirectoryAtPathAndroid(const char* path) {
    callJavaVoid({kFiles, "createDirectoryAtPath", kTextToVoid, kEngine}, path);
}
// False also stands for a failed call, so it does not prove that the file is absent.
bool isFileExitsAndroid(const char* path) {
    return callJava({kFiles, "isFileExsitsWithPath", "(Ljava/lang/String;)Z", kEngine}, false, path);
}
bool downloadFileFromUrl(const char* url, const char* path, int requestId) {
    // The Java method returns nothing, so this result can speak only of the call itself, not of
    // whether the download succeeded.
    return callJavaVoid({"com/downloadmanager/DownloadManager", "downloadFIleFRromUrl",
                         "(Ljava/lang/String;Ljava/lang/String;I)V", kEngine},
                        url, path, requestId);
}
void savePhotoToAlbom(const char* text) { callJavaVoid({kImages, "savePhotoToAlbom", kTextToVoid, kEngine}, text); }
void sharePhoto(const char* text) { callJavaVoid({kImages, "sharePhoto", kTextToVoid, kEngine}, text); }

void showAlertDialogAndroid(const char* title, const char* message, const char* first, const char* second,
                            const char* third, NativeAlertViewDelegate* receiver) {
    // Stored before the Java call, so that the receiver is in place however soon the answer comes.
    // There is a single slot: a second alert replaces the receiver of the first.
    bridgeReceivers().alert = receiver;
    callJavaVoid({"com/alert/message/AlertMessageHelper", "showAlertMessage",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
                 title, message, first, second, third);
}
void forgetAlertReceiver(NativeAlertViewDelegate* receiver) {
    // Cleared only while it still holds this receiver. When alert A is followed by alert B the
    // slot holds B, and the later destruction of A must leave it alone, or the answer to B would
    // reach nobody.
    if (bridgeReceivers().alert == receiver) bridgeReceivers().alert = nullptr;
}

void androidConfigure() { callJavaVoid({kAttribution, "configure", kVoid, kEngine}); }
void androidAppLunch() { callJavaVoid({kAttribution, "appLunch", kVoid, kEngine}); }

void showMoreAndFeaturedAppVariable(bool moreAppsOnBack, bool featuredAppOnBack, FeaturedAppDelegate* receiver) {
    bridgeReceivers().featuredApp = receiver;
    callJavaVoid({"com/event/back/button/BackButtonEvent", "inicializeBackButton", "(ZZZ)V", kEngine}, moreAppsOnBack,
                 featuredAppOnBack, receiver != nullptr);
}
void showCustumMoreApp() {
    callJavaVoid({"com/more/app/MoreAppMediator", "showMoreAppUsingBackButton", kVoid, kEngine});
}

void shareFacebook() { callJavaVoid({kSocial, "shareFacebook", kVoid, kEngine}); }
void shareOnFacebookWithHashtagAndroid(const char* hashtag) {
    callJavaVoid({kSocial, "shareOnFacebookWithHashtag", kTextToVoid, kEngine}, hashtag);
}
void faceBookInvate() { callJavaVoid({kSocial, "faceBookInvate", kVoid, kEngine}); }
void achievedLevelAndroid(int level) { callJavaVoid({kSocial, "achievedLevel", "(I)V", kEngine}, level); }
void completedTutorialAndroid() { callJavaVoid({kSocial, "completedTutorial", kVoid, kEngine}); }
void unlockedAchievementAndroid(const char* name) {
    callJavaVoid({kSocial, "unlockedAchievement", kTextToVoid, kEngine}, name);
}
void logEventAndroid(const char* name) { callJavaVoid({kSocial, "logEvent", kTextToVoid, kEngine}, name); }
void spendCoinsAndroid(int coins) {
    engine::log("spendCoins 1");
    callJavaVoid({kSocial, "spendCoins", "(I)V", kEngine}, coins);
}

// Setting replaces whatever receiver was there, and null empties the slot. An owner that is going
// away calls the matching forget function instead, which leaves a newer receiver in place.
void setAdsDelegate(GameAdsManagerDelegate* receiver) { bridgeReceivers().ads = receiver; }
void setFaceBookDelegate(FacebookMediatorDelegate* receiver) { bridgeReceivers().social = receiver; }
void forgetAdsDelegate(GameAdsManagerDelegate* receiver) {
    if (bridgeReceivers().ads == receiver) bridgeReceivers().ads = nullptr;
}
void forgetFaceBookDelegate(FacebookMediatorDelegate* receiver) {
    if (bridgeReceivers().social == receiver) bridgeReceivers().social = nullptr;
}
