#pragma once

#include <string>

namespace engine {

// Reads the whole regular file at `path` (taken as it is: full, or relative to
// the current directory) into `bytes`. False, with `bytes` empty, when it is
// missing, not a regular file, or unreadable.
bool readFileBytes(const std::string& path, std::string& bytes);

} // namespace engine
