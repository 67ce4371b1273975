#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The composed images of the front screens' buttons and their emitters.

// A plate with an icon centred on it at the icon's scale; null without the
// plate's image.
engine::Sprite* plateWithIcon(const char* plateImage, const char* iconImage, float iconScale = 1.0f);

// The round orange plate with an icon and its glass, the glass at the given
// opacity (127 for a normal image, 255 for a pressed one).
engine::Sprite* circularFace(const char* iconImage, uint8_t glassOpacity);

// A particle emitter whose particles move with it, added to the parent; a
// missing parent or file adds nothing.
void addEmitter(engine::Node* parent, const char* file, const engine::Vec2& position, int zOrder = 0);
