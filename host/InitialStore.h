#pragma once

#include <string>

namespace host {

// Puts every key of the property list into the game's key-value store and
// flushes it, as if an earlier run had saved them. Ints and bools become
// ints, reals floats, texts strings; false with a reason when the file
// cannot be read or holds a value of another kind.
bool loadInitialStore(const std::string& path, std::string& error);

} // namespace host
