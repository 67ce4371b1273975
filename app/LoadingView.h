#pragma once

#include "engine/base/RefVector.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"

// A ring of twelve dots that fade from the first one; while animating, the
// ring jumps one dot clockwise every 0.1 s.
class LoadingView : public engine::Node {
public:
    static constexpr int kDotCount = 12;
    static constexpr int kAnimationTag = 10;
    static constexpr float kStepDelay = 0.1f;
    static constexpr float kStepAngle = 30.0f;

    static LoadingView* createWithContentSize(const engine::Size& size);
    ~LoadingView() override;
    // The ring's radius is the height; rings of 10 points or less get half-size dots.
    virtual bool initWithContentSize(const engine::Size& size);
    void setColor(const engine::Color3B& color) override;

    void startAnimating();
    void stopAnimating();

    const engine::RefVector<engine::Sprite>& getDots() const { return dots_; }
    static uint8_t dotOpacity(int index);

private:
    void resetDotOpacities();

    engine::RefVector<engine::Sprite> dots_;
};
