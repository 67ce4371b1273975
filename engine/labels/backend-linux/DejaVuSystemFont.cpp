/*
 * Picks one of four sans files by searching the lowercased font name for style words;
 * "Foo-BoldItalic" gives DejaVuSans-BoldOblique.ttf, and a name without such words gives the plain
 * face. The file's existence is not checked here.
 */
#include "engine/labels/SystemFont.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool mentions(const std::string& lowerName, const char* word) { return lowerName.find(word) != std::string::npos; }

} // namespace

std::string systemFontPath(const std::string& fontName) {
    std::string lower(fontName);
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool bold = mentions(lower, "bold");
    bool oblique = mentions(lower, "italic") || mentions(lower, "oblique");
    std::string file = "DejaVuSans";
    if (bold || oblique) file += "-";
    if (bold) file += "Bold";
    if (oblique) file += "Oblique";
    return "/usr/share/fonts/truetype/dejavu/" + file + ".ttf";
}

} // namespace engine
