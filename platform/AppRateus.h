#pragma once

#include "engine/base/Ref.h"
#include "engine/data/Value.h"

// The rate-us prompt's settings from the remote configuration's "RateUs"
// dictionary. Missing keys read as false and 0, which never prompts.
class AppRateus : public engine::Ref {
public:
    static AppRateus* createWithValueMap(const engine::ValueMap& rateUs);
    virtual bool initWithValueMap(const engine::ValueMap& rateUs);

    // True: returns to the foreground are counted; false: launches are.
    bool isChangeCountOnBecameActive() const { return changeCountOnBecameActive_; }
    // The prompt period with no answer yet (or after a plain close).
    int getCount() const { return count_; }
    int getNoCount() const { return noCount_; }
    // The prompt period after the user chose "later".
    int getLaterCount() const { return laterCount_; }

protected:
    AppRateus() = default;

private:
    template <class T, class... P, class... A>
    friend T* engine::createWith(bool (T::*)(P...), A&&...);

    bool changeCountOnBecameActive_ = false;
    int count_ = 0;
    int noCount_ = 0;
    int laterCount_ = 0;
};
