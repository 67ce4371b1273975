#pragma once

#include <string>
#include <vector>

class FeaturedAppDelegate;
class GameAdsManagerDelegate;
class FacebookMediatorDelegate;
class NativeAlertViewDelegate;

// Each wrapper calls one static method of the app's Java side, looked up
// afresh by class, name and signature. When the lookup fails (no VM, no class,
// no method) the wrapper logs why and returns the default noted beside it; a
// Java exception thrown by the call is logged, cleared and gives the same
// default. Engine thread only.

// Game services.
bool isSignedInAndroid();  // false
void signInAndroid();
void signOutAndroid();
void submitScoreAndroid(const char* leaderboardId, int score);
void unlockAchievementAndroid(const char* achievementId);
void incrementAchievementAndroid(const char* achievementId, int steps);
void showAchievementsAndroid();
void showLeaderboardsAndroid();
void showLeaderboardAndroid(const char* leaderboardId);

// The Java side's own preferences store.
void saveUserInfo(const char* first, const char* second);
std::string loadUserInfo(const char* text);  // ""
void SynchronizedAndroid();
void setFloatAndroidForKey(const char* key, float value);
float getFloatAndroidForKey(const char* key);  // -1.0
void setIntAndroidForKey(const char* key, int value);
float getIntAndroidForKey(const char* key);  // 0.0

// Localisation and package.
std::string getLevelPath();  // "Empty"
std::string getLocalizationStringAndroid(const char* key);  // ""
std::string getpackageName();  // ""
// The key travels as a byte array of exactly its length, so every byte
// arrives whatever the key holds.
std::string getLocalizedStringAndroid(const std::string& key);  // ""

// Ads.
void showIntertitialJNI();
void showIntertitialSecondaryAndroid();
void setVisibleAdmobJNI(bool visible, bool secondFlag);
bool isBanerViewShowedAndroid();  // false
void playVungleVideoAndroid();
bool isVungleAvailabilityAndroid();  // false
void loadRewardVideoAndroid();
void playRewardVideoAndroid();
bool isRewardVideoAvailabilityAndroid();  // false
void playUnityVideoAndroid();
bool isUnityAvailabilityAndroid();  // false
void playColoneVideoAndroid();
bool isColoneAvailabilityAndroid();  // false

// Device.
std::vector<std::string> getContentsOfDirectoryAtPathAndroid(const char* path);  // empty
int getAppVersionAndroid();  // 1
bool isSdDeviceAndroid();  // false
void vibrationAndroid();
void vibrationStartAndroid();
void vibrationStopAndroid();

// Analytics.
void sendEventAnalitics(const char* category, const char* action, const char* label, int value);
void sendViewAnalitics(const char* screenName);
void setDispatchPeriod(int period);
void dispatch();

// Sharing, mail, URLs, files.
void shareGooglePlus();
void sentMailAndroid();
void openUrlAndroid(const char* url);
void zipFileDownload(const char* text);
void createDirectoryAtPathAndroid(const char* path);
bool isFileExitsAndroid(const char* path);  // false
// The Java download service writes the URL's content to the path, then calls
// the progress and completion natives with the id. False when the service was
// not reached (its lookup failed or it threw): no completion will come then.
bool downloadFileFromUrl(const char* url, const char* path, int requestId);
void savePhotoToAlbom(const char* text);
void sharePhoto(const char* text);

// Alert dialog: the receiver is stored before the lookup, so it is in place
// even when the Java side is missing.
void showAlertDialogAndroid(const char* title, const char* message, const char* first,
                            const char* second, const char* third, NativeAlertViewDelegate* receiver);
// An alert going away before its answer: the answer must not reach it.
void forgetAlertReceiver(NativeAlertViewDelegate* receiver);

// Attribution.
void androidConfigure();
void androidAppLunch();

// Back key: the receiver is stored before the lookup.
void showMoreAndFeaturedAppVariable(bool moreAppsOnBack, bool featuredAppOnBack,
                                    FeaturedAppDelegate* receiver);
void showCustumMoreApp();

// Social network.
void shareFacebook();
void shareOnFacebookWithHashtagAndroid(const char* hashtag);
void faceBookInvate();
void achievedLevelAndroid(int level);
void completedTutorialAndroid();
void unlockedAchievementAndroid(const char* name);
void logEventAndroid(const char* name);
void spendCoinsAndroid(int coins);

// Receivers of the natives' answers; null clears. Never owned.
void setAdsDelegate(GameAdsManagerDelegate* receiver);
void setFaceBookDelegate(FacebookMediatorDelegate* receiver);
// A receiver going away: clears the slot only while it still holds this
// receiver, so a late answer never reaches it and a successor that has
// registered since keeps its place.
void forgetAdsDelegate(GameAdsManagerDelegate* receiver);
void forgetFaceBookDelegate(FacebookMediatorDelegate* receiver);
