#include "overlays/OverlayElements.h"

#include "platform/SharedMediator.h"

#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"

engine::Sprite* overlaySprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Label* createLocalizedLabel(const char* key, float fontSize, const engine::Color4B& textColor,
                                    engine::TextHAlignment alignment) {
    const std::string text = SharedMediator::sharedMediator()->getLocalizationString(key);
    engine::Label* label = engine::Label::createWithTTF(text, kOverlayFontFile, fontSize, engine::Size(), alignment);
    if (label) label->setTextColor(textColor);
    return label;
}

void showNumber(engine::LabelAtlas* label, int value) {
    if (label) label->setString(std::to_string(value));
}

engine::MenuItemSprite* createImageButton(const std::string& image, float pressedScale,
                                          const engine::MenuItem::Callback& callback) {
    engine::Sprite* pressed = overlaySprite(image);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(overlaySprite(image), pressed, nullptr, callback);
    if (!item) return nullptr;
    // The item pins its images' corner to its own; the grown picture moves
    // back by half its growth to stay centred.
    const engine::Size size = pressed->getContentSize();
    pressed->setScale(pressedScale);
    pressed->setPosition((1.0f - pressedScale) * size.width / 2.0f, (1.0f - pressedScale) * size.height / 2.0f);
    return item;
}
