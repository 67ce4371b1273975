#pragma once

#include "engine/data/Value.h"

#include <string>
#include <string_view>

namespace engine {

// What can be saved of a store file that does not parse, without guessing.

// The entries of a store document that was cut short (it no longer ends in
// "</plist>"): every top-level entry that is complete, closing tag and all,
// before the cut, exactly as written. Empty when the document still ends as
// a whole one does (the damage lies inside, where nothing tells good from
// bad), or when no entry before the cut is complete.
ValueMap completeEntriesBeforeCut(std::string_view document);

// Moves the file at `path` to the first of `path` + ".corrupt", ".corrupt.2",
// ".corrupt.3", ... that no file holds yet, so that no earlier copy is ever
// replaced. The name it went to, or "" when it could not be moved.
std::string setAsideAsCorrupt(const std::string& path);

} // namespace engine
