#pragma once

#include <cstdint>
#include <string>

class DMRequest;
class RewardMenu;
namespace engine {
class Menu;
class Node;
} // namespace engine

// Decides at each build of the main menu whether the daily reward is due and
// shows the reward popup over it. The device clock only says when it is worth
// asking; the maker's time service decides, and only a positive time read
// from the answer of the request being completed counts. Times are compared
// as signed differences, so a clock that runs behind the stored time never
// pays. One popup at a time. Engine thread only; never destroyed in a game.
class DailyRewardManager {
public:
    static constexpr const char* kLastRewardKey = "LAST_LOCAL_REWARDED_TIME";
    static constexpr const char* kRewardDaysKey = "DAILY_REWARD_SHOW_DAY";
    static constexpr const char* kServerTimeFile = "ServerTime";
    static constexpr int64_t kDaySeconds = 86400;
    static constexpr int kPopupZOrder = 200000;

    static DailyRewardManager* getInstance();
    // Forgets the instance as a process end would (tests).
    static void destroyInstance();

    // Where the popup goes and which menu it locks; both null when the main
    // menu goes.
    void setParentLayer(engine::Node* parent, engine::Menu* menu);
    void checkAvailability();
    // The popup's buttons took the reward: stores the server time it was due by.
    void saveRewardTime();
    // The popup tells when it leaves its parent and when it is destroyed, so
    // that the next one may show however this one went.
    static void popupGone(RewardMenu* popup);

    void requestCompleteBlock(DMRequest* request, bool success, int code);

    int64_t getServerTime() const { return serverTime_; }
    bool isPopupShowing() const { return popup_ != nullptr; }

private:
    DailyRewardManager() = default;
    void init();
    void checkAvailabilityLocal();
    void checkAvailabilityServer();
    void show();
    static std::string serverTimePath();
    // The time in the answer file, or 0 when it holds no positive number.
    static int64_t readServerTime();

    int64_t lastRewardTimeServer_ = 0;
    int64_t lastRewardTimeLocal_ = 0;
    engine::Node* parentLayer_ = nullptr;
    engine::Menu* parentMenu_ = nullptr;
    int64_t serverTime_ = 0;
    RewardMenu* popup_ = nullptr;
};
