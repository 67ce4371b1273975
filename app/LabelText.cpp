/*
 * Rewrites label text by plain substring replacement, one pass for each character to be respelled.
 */
#include "app/LabelText.h"

std::string replaceString(std::string text, const std::string& search, const std::string& replacement) {
    // An empty search text would match at every position without end.
    if (search.empty()) return text;
    std::string::size_type position = 0;
    while ((position = text.find(search, position)) != std::string::npos) {
        text.replace(position, search.size(), replacement);
        // Steps past the inserted text, so that replacing "a" with "aa" comes to an end.
        position += replacement.size();
    }
    return text;
}

std::string getLabelFormatedString(std::string text) {
    // For example, "1.5 $" becomes "1:5 $", then "1:5 ;" and at last "1:5:;".
    text = replaceString(std::move(text), ".", ":");
    text = replaceString(std::move(text), "$", ";");
    return replaceString(std::move(text), " ", ":");
}
