#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Label;
class LabelAtlas;
class Node;
class Sprite;
} // namespace engine

// The pictures and texts of the pause menu, the result screen and the
// rate-us dialog.
namespace overlay_art {

// The overlays' sprite sheet.
constexpr const char* kSheet = "Spritesheets/ResultScreens.plist";
// Its frames join the frame cache (once).
void loadSheet();

// The named picture: a frame of the cache, else the file of that name. A
// picture missing from the install becomes an empty sprite (with a log
// line), so the screen still works without it.
engine::Sprite* sprite(const std::string& name);

// Adds the picture to parent at the centre of parent's content, moved by
// offset; returns it.
engine::Sprite* addCentred(engine::Node* parent, const std::string& name,
                           const engine::Vec2& offset = engine::Vec2());

// A TrueType label in the font the name stands for; null only when no
// font can be opened at all.
engine::Label* label(const std::string& text, const std::string& font, float size,
                     const engine::Color4B& colour = engine::Color4B(255, 255, 255, 255));

// Coin digits of "CoinsShop/Font-COIN.png"; null when the image is missing.
engine::LabelAtlas* coinDigits(const std::string& text);
// Sets the digits when the label exists.
void setDigits(engine::LabelAtlas* digits, int amount);

} // namespace overlay_art
