#pragma once

#include "engine/nodes/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Sprite;
class Touch;
}

// The featured-app splash: the downloaded picture over a dimmed screen, with
// a "no" button at its bottom-left corner and a "yes" button at its
// bottom-right; "yes", or a touch anywhere else, opens the featured app's
// store page. The menus of the scene below stay disabled while it is up.
class SplashLayer : public engine::Layer {
public:
    static constexpr int kNoTag = 0;
    static constexpr int kYesTag = 1;

    // Null when the layer cannot be built; the picture is required.
    static SplashLayer* createWithSplash(engine::Sprite* splash);
    virtual bool initWithSplash(engine::Sprite* splash);

    void setAppURL(const std::string& url) { appURL_ = url; }
    // The owner's "splash on screen" flag; the layer clears it when it goes,
    // whether closed by the user, taken down with its scene, or dropped with
    // a parent that never ran.
    void setSplashAlreadyShow(bool& shown) { shown_ = &shown; }

    // Every menu item under node, except this layer's own.
    void enableTouchesOnLayer(engine::Node* node);
    void disableTouchesOnLayer(engine::Node* node);

    void menuItemPressed(engine::Ref* item);
    // Touches that no button took count as "yes".
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    engine::Sprite* getSplash() const { return splash_; }

    void onExit() override;
    ~SplashLayer() override;

protected:
    SplashLayer() = default;

private:
    template <class T, class... P, class... A>
    friend T* engine::createWith(bool (T::*)(P...), A&&...);

    void openApp();
    void close();
    void clearShownFlag();
    // The layer's own buttons stay usable: they are how it closes.
    void setMenusBelowEnabled(engine::Node* node, bool enabled);

    engine::Sprite* splash_ = nullptr;
    std::string appURL_;
    bool* shown_ = nullptr;
};
