#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `bytes` so that a reader (or a restart after
// a kill at any moment) sees either the old file or the complete new one: the
// bytes go to `path` + ".tmp" in the same folder, are synced, and the temporary
// file is renamed over `path`, then the folder is synced.
// `beforeReplace`, when given, runs once the temporary file is complete and
// synced; returning false abandons the write (the temporary file is removed,
// the old file stays). Tests use it to stand for a kill before the rename.
// False when anything fails, after an "ERROR:" line naming the file and the
// cause (none for an abandoned write); the old file is then untouched.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<bool()>& beforeReplace = {});

} // namespace engine
