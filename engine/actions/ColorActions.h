#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// Fades the target's opacity to a value. Intermediate values are truncated;
// eases that overshoot are held to 0..255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    virtual bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t toOpacity_ = 255;

private:
    uint8_t fromOpacity_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Tints the target's colour to a colour; channels as with FadeTo.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    virtual bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

// Tints by channel deltas from the colour the target has at the start.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    virtual bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t deltaRed_ = 0, deltaGreen_ = 0, deltaBlue_ = 0;
    Color3B from_;
};

} // namespace engine
