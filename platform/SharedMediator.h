#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The one door through which the game persists settings and progress, reports
// analytics, reaches the game services, opens store pages and asks for
// localised text. Storage goes to the engine's key-value store; the rest goes
// to the Java side, with quiet defaults when it cannot be reached.
// Engine thread only. Setters take the value first and never flush: callers
// that must survive a kill call synchronize() right after.
class SharedMediator {
public:
    static SharedMediator* sharedMediator();

    // Storage. Absent keys read as 0, 0.0 and "".
    void setIntForKey(int value, const char* key);
    int getIntForKey(const char* key);
    void setFloatForKey(float value, const char* key);
    float getFloatForKey(const char* key);
    void setStringForKey(const std::string& value, const char* key);
    std::string getStringForKey(const char* key);
    void synchronize();

    // Analytics. Event values and the period are truncated toward zero.
    void trackView(const char* screenName);
    void sendEvent(const char* category, const char* action, const char* label, float value);
    void syncAnalyticsData();
    void setSyncInterval(double seconds);

    // Game services.
    void authenticate();
    bool authenticated();
    void showLeaderboard();
    void showLeaderboard(const char* leaderboardId);
    // Without a leaderboard there is nowhere to send the score: does nothing.
    void reportScore(int64_t score);
    // Only the low 32 bits of the score travel.
    void reportScore(int64_t score, const char* leaderboardId);
    void showAchievements();
    void reportAchievement(const char* achievementId, float progress);

    // Device, store pages and URLs.
    std::string getAppVersion();  // "1" when the Java side is missing
    std::string getPlatformName();
    bool isWeakDevice();
    bool isSDDevices();
    void sentMail();
    void openUrl(const std::string& url);
    void openRateus();
    void startVibrate();
    void stopVibrate();
    void vibrate();

    // Files.
    bool isFileExist(const std::string& path);
    void createDirectoryAtPath(const std::string& path);
    std::vector<std::string> getContentsOfDirectoryAtPath(const std::string& path);

    // Localised text through LocalizationManager; "" when unavailable.
    std::string getLocalizationString(const char* key);

private:
    SharedMediator() = default;
};
