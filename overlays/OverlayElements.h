#pragma once

#include "engine/base/Color.h"
#include "engine/labels/TextAlignment.h"
#include "engine/menus/MenuItem.h"

#include <string>

namespace engine {
class Label;
class LabelAtlas;
class MenuItemSprite;
class Sprite;
} // namespace engine

// The overlays' TrueType face, packaged with the game.
inline constexpr const char* kOverlayFontFile = "Fonts/NotoSans-Bold.ttf";

// The packaged picture, or an empty sprite when it is missing, so that a
// lost file shows nothing instead of leaving the layout without its node.
engine::Sprite* overlaySprite(const std::string& file);

// The localised text of `key` in the overlays' face; null when the face
// cannot be opened.
engine::Label* createLocalizedLabel(const char* key, float fontSize, const engine::Color4B& textColor,
                                    engine::TextHAlignment alignment = engine::TextHAlignment::LEFT);

// Numbers of the digit atlases are plain decimal digits; a missing atlas shows nothing.
void showNumber(engine::LabelAtlas* label, int value);

// A button showing `image`, and while pressed the same picture scaled by
// `pressedScale` about its centre.
engine::MenuItemSprite* createImageButton(const std::string& image, float pressedScale,
                                          const engine::MenuItem::Callback& callback);
