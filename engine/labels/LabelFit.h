#pragma once

namespace engine {

class Label;

// The smallest size that fitting lowers a label to, in points: below it a
// text is no longer readable, and the floor ends the loop for a text that no
// size can fit (a huge text, fixed dimensions, a font without glyphs).
constexpr float MIN_FITTED_FONT_SIZE = 8.0f;

// Fits a TrueType label to a width: while its width (its unscaled content
// width) is greater than maxWidth, its font size is lowered by one point and
// the width measured again. It never goes below minimumSize and never raises
// a size, so a label fitted once keeps its smaller size for later, shorter
// texts. Stops where the font cannot be opened at the next size. Returns the
// size the label ends with; 0 for a null label.
float fitLabelToWidth(Label* label, float maxWidth, float minimumSize = MIN_FITTED_FONT_SIZE);

} // namespace engine
