#pragma once

#include "engine/base/Color.h"
#include "engine/labels/TextAlignment.h"
#include "engine/menus/MenuItem.h"

#include <string>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

// The face the in-run overlays ask the platform's text renderer for.
inline constexpr const char* kOverlayFontFile = "Fonts/NotoSans-Bold.ttf";

// The localised text of `key` in the overlays' face; null only when no face
// can be opened.
engine::Label* createLocalizedLabel(const char* key, float fontSize, const engine::Color4B& textColor,
                                    engine::TextHAlignment alignment = engine::TextHAlignment::LEFT);

// A button showing `image`, and while pressed the same picture scaled by
// `pressedScale` about its centre.
engine::MenuItemSprite* createImageButton(const std::string& image, float pressedScale,
                                          const engine::MenuItem::Callback& callback);
