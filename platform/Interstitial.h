#pragma once

#include "engine/base/Ref.h"
#include "engine/data/Value.h"

// The interstitial settings from the remote configuration's "Interstitial"
// dictionary: one record per counted moment of the game.
class Interstitial : public engine::Ref {
public:
    struct Moment {
        // Events per interstitial; 0 or less never shows one.
        int count = 0;
        // Score total per interstitial; only the stop moment has one, 0 never shows.
        int scoreCount = 0;
        bool showSecondary = false;
    };

    static Interstitial* createWithValueMap(const engine::ValueMap& interstitial);
    virtual bool initWithValuemap(const engine::ValueMap& interstitial);

    Moment getOnEnter() const { return onEnter_; }
    Moment getOnExit() const { return onExit_; }
    Moment getOnStart() const { return onStart_; }
    Moment getOnStop() const { return onStop_; }

protected:
    Interstitial() = default;

private:
    template <class T, class... P, class... A>
    friend T* engine::createWith(bool (T::*)(P...), A&&...);

    Moment onEnter_;
    Moment onExit_;
    Moment onStart_;
    Moment onStop_;
};
