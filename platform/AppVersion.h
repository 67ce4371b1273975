#pragma once

#include <string>

// Whether the app's version code `current` is later than `stored`, the one the
// configuration state was last reset for. Version codes are compared as
// numbers (so 10 follows 9); only when either is not a plain decimal number
// does the comparison fall back to text. An empty `stored` (first start) is
// always earlier.
bool isNewerAppVersion(const std::string& current, const std::string& stored);
