#pragma once

#include "platform/RateUsMenuDelegate.h"

namespace engine {
class Node;
}
class RateUsDialogHost;

// When to ask for a store rating over the main menu: every n-th launch or
// return to the foreground (the remote configuration picks which, and n),
// where n depends on the user's last answer; never again once the user chose
// to rate. The state is the two persisted keys "UserSelectButton" (0 none or
// closed, 1 rated, 3 later) and "AppRateusCount". Engine thread only.
class RateusManager : private RateUsMenuDelegate {
public:
    static RateusManager* sharedManager();

    // Counts a launch (false) or a return to the foreground (true).
    void calledFrom(bool fromForeground);
    // Shows the dialog now when the user has not rated yet and the running
    // scene allows it.
    void showRateus();
    // Enables or disables every menu item under node except the dialog's own.
    void setTouchEnableOnLayer(engine::Node* node, bool enable);

    void rateUsMenuAction(int button, int coins) override;
    // What every rate-us dialog's answer records, wherever the dialog was
    // opened: the analytics event, the answer and a fresh count, flushed;
    // the store page opens for the rate button.
    static void recordChoice(int button);
    // The reward belongs to the result screen's own offers; nothing here.
    void rateusMenuShouldReward(int coins) override;

    // Not owned; null removes it.
    void setDialogHost(RateUsDialogHost* host) { host_ = host; }

private:
    RateusManager() = default;

    RateUsDialogHost* host_ = nullptr;
};
