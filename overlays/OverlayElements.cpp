/*
 * Makes the small parts the overlays share, a localised label and an image button, on top of the
 * overlay_art helpers; both results can be null and have no parent yet.
 */
#include "overlays/OverlayElements.h"

#include "app/LocalizedText.h"
#include "overlays/OverlayArt.h"

#include "engine/labels/Label.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"

engine::Label* createLocalizedLabel(const char* key, float fontSize, const engine::Color4B& textColor,
                                    engine::TextHAlignment alignment) {
    engine::Label* label = overlay_art::label(localizedText(key), kOverlayFontFile, fontSize, textColor);
    if (label) label->setHorizontalAlignment(alignment);
    return label;
}

engine::MenuItemSprite* createImageButton(const std::string& image, float pressedScale,
                                          const engine::MenuItem::Callback& callback) {
    // Two sprites of the same image are needed: a node can have just one parent, and the pressed
    // picture is scaled by itself.
    engine::Sprite* pressed = overlay_art::sprite(image);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(overlay_art::sprite(image), pressed, nullptr, callback);
    if (!item) return nullptr;
    // The item pins its images' corner to its own; the grown picture moves
    // back by half its growth to stay centred.
    const engine::Size size = pressed->getContentSize();
    // With a scale of 1.1 and a width of 200 the offset is (1 - 1.1) * 200 / 2 = -10, so the
    // picture sticks out by 10 on both sides.
    pressed->setScale(pressedScale);
    pressed->setPosition((1.0f - pressedScale) * size.width / 2.0f, (1.0f - pressedScale) * size.height / 2.0f);
    return item;
}
