#pragma once

#include "engine/base/Color.h"

#include <string>

namespace engine {
class Label;
}

// The localised text of a key; where the platform has none (no Java side,
// an unknown key) the game's own English text, so that a screen never shows
// an empty label.
std::string localizedText(const char* key);

// A TrueType label in the colour, its font size lowered until the text fits
// the width; null when the font cannot be opened.
engine::Label* fittedLabel(const std::string& text, const char* fontFile, float fontSize,
                           const engine::Color4B& colour, float maxWidth);
