#pragma once

#include <string>

namespace engine {

// The TrueType file that stands for a platform font name: this machine has
// no font service, so every name maps to the distribution's sans face, with
// the bold and oblique cuts when the name asks for them.
std::string systemFontPath(const std::string& fontName);

} // namespace engine
