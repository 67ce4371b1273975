#pragma once

#include <string>

// Every occurrence of `search` replaced by `replacement`, left to right; the
// inserted text is never searched again. An empty `search` matches nowhere.
std::string replaceString(std::string text, const std::string& search, const std::string& replacement);

// The text as the atlas number fonts spell it: their extra glyphs follow the
// digit 9, so "." and " " are written ":" and "$" is written ";".
std::string getLabelFormatedString(std::string text);
