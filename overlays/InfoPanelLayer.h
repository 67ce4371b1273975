#pragma once

#include "engine/base/Color.h"
#include "engine/labels/TextAlignment.h"
#include "engine/nodes/Layer.h"

#include <vector>

namespace engine {
class FiniteTimeAction;
class Label;
class MenuItem;
class Ref;
class Sprite;
class Touch;
class Event;
} // namespace engine

// One of the panels shown at most once between a run and its result: a
// picture with texts and an OK button, shown with an animation and closed
// by OK or by a touch on the picture, after which the panel tells its
// owner and leaves the scene. Each kind gives its picture, texts and
// animations; the first press or touch closes it, later ones do nothing.
class InfoPanelLayer : public engine::Layer {
public:
    ~InfoPanelLayer() override;

    // Turns touches on and runs the show animation. The caller makes the
    // panel visible first.
    void showWithAnimation();
    void hideWithAnimation();
    void menuItemPressed(engine::Ref* item);
    bool isHiding() const { return hiding_; }

    engine::Sprite* getPanel() const { return panel_; }
    engine::MenuItem* getOkItem() const { return okItem_; }
    // The texts in the order their kind lists them.
    const std::vector<engine::Label*>& getTexts() const { return texts_; }

protected:
    // One text of a panel, placed on the picture.
    struct PanelText {
        PanelText(const char* textKey, float textSize, const engine::Vec2& textPosition,
                  const engine::Vec2& textAnchor, const engine::Color4B& textColor,
                  engine::TextHAlignment textAlignment, float widthLimit)
            : key(textKey), size(textSize), position(textPosition), anchor(textAnchor), color(textColor),
              alignment(textAlignment), maxWidth(widthLimit) {}
        const char* key;
        float size;
        engine::Vec2 position;
        engine::Vec2 anchor;
        engine::Color4B color;
        engine::TextHAlignment alignment;
        float maxWidth;
    };

    // Builds the picture, the texts and the OK button, touches off; the
    // analytics screen view names the panel.
    bool initWithPicture(const char* screenName, const char* picture);
    void addTexts(const std::vector<PanelText>& texts);

    const engine::Size& visibleSize() const { return visibleSize_; }
    const char* screenName() const { return screenName_; }

    virtual engine::FiniteTimeAction* showAction() = 0;
    virtual engine::FiniteTimeAction* hideAction() = 0;
    // Tells the owner that the panel has closed.
    virtual void notifyHidden() = 0;

private:
    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void startHiding();
    void closeStep();

    engine::Size visibleSize_;
    const char* screenName_ = "";
    engine::Sprite* panel_ = nullptr;
    engine::MenuItem* okItem_ = nullptr;
    std::vector<engine::Label*> texts_;
    bool touchesOn_ = false;
    bool hiding_ = false;
};
