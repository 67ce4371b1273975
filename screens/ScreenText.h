#pragma once

#include "engine/base/Color.h"

#include <string>

namespace engine {
class Label;
}

// A TrueType label in the colour, its font size lowered until the text fits
// the width; null when the font cannot be opened.
engine::Label* fittedLabel(const std::string& text, const char* fontFile, float fontSize,
                           const engine::Color4B& colour, float maxWidth);
