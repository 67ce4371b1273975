/*
 * Alignment choices for lines across, and for the block down, a text box.
 */
#pragma once

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

} // namespace engine
