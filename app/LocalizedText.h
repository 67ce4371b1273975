#pragma once

#include <string>

// The text a screen shows for a key: the platform's translation; where the
// platform has none (no Java side, an unknown key) the game's own English
// text from "Files/EnglishTexts.plist"; the key itself when neither knows
// it, so that a label is never empty. Numbers go in through formatText.
std::string localizedText(const std::string& key);
