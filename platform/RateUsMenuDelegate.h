#pragma once

// The rate-us dialog's answers. The dialog itself lives with the in-game
// overlays; this interface sits here because the prompt policy below them
// implements it too. Held as a plain pointer; never deleted through it.
class RateUsMenuDelegate {
public:
    // button: 1 rate, 2 later, anything else a plain close.
    virtual void rateUsMenuAction(int button, int coins) = 0;
    // The user came back after choosing to rate.
    virtual void rateusMenuShouldReward(int coins) = 0;

protected:
    ~RateUsMenuDelegate() = default;
};
