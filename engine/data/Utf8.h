#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Appends the UTF-8 bytes of one code point (the readers have already
// refused anything beyond U+10FFFF).
void appendUtf8(std::string& out, uint32_t code);

} // namespace engine
