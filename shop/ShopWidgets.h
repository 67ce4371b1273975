#pragma once

#include "engine/base/Geometry.h"
#include "engine/menus/MenuItemSprite.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class LabelAtlas;
class Node;
class Sprite;
}

// Building blocks the garage's screens share.

// A sprite of an image file or of a cached frame; an empty sprite when the
// picture is missing, so that a screen still lays itself out.
engine::Sprite* shopSprite(const std::string& file);
engine::Sprite* shopFrameSprite(const std::string& frameName);

// A button image: the plate with the icon, and the glass over it where one is
// named, both centred on the plate; cascading opacity, so the whole image fades.
engine::Sprite* composedImage(const std::string& plate, const std::string& icon, const std::string& glass = "",
                              uint8_t glassOpacity = 255);

// A button drawn by one picture: see-through (normalOpacity 0) until it is held.
engine::MenuItemSprite* pictureButton(const std::string& picture, uint8_t normalOpacity,
                                      const engine::MenuItem::Callback& callback);

// The coin icon placed so that its right edge meets the count's left edge
// (the icon's anchor is (1, 0.5)). The label's anchor is its centre unless
// labelAnchoredRight.
void placeCoinIconBeside(engine::Node* icon, const engine::Node* label, bool labelAnchoredRight = false);
// The coin icon, its anchor (1, 0.5), at the scale, added to the parent.
engine::Sprite* addCoinIcon(engine::Node* parent, float scale);

// A screen's coin count with the coin icon beside it.
struct CoinMonitor {
    engine::LabelAtlas* label = nullptr; // null when the digits' image is missing
    engine::Sprite* icon = nullptr;
};
// The count centred at the place and its icon, both at the scale, added to
// the parent in that order.
CoinMonitor addCoinMonitor(engine::Node* parent, const std::string& text, const engine::Vec2& at, float scale);

// A TrueType label of a packaged font; an empty label when the font is missing.
engine::Label* shopLabel(const std::string& text, const std::string& fontFile, float fontSize);

// A particle system of an engine particle file whose particles move with it,
// added to the parent at the position; null, adding nothing, when the file
// cannot be read.
engine::Node* addParticles(engine::Node* parent, const std::string& file, float x, float y);
