#pragma once

#include "app/EffectSprite.h"

// The world map's television: grey while its stage is locked.
class Display : public EffectSprite {
public:
    static Display* create(const std::string& file);
    void setEffect(EffectGreyScale* effect) override;

    bool isGrey() const { return grey_; }

private:
    bool grey_ = false;
};
