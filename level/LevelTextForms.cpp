/*
 * Turns the editor's brace texts into geometry by peeling one pair of braces at a time and cutting
 * at the comma. The point reader is the base: the size reader reuses its result, and the rectangle
 * reader applies the same pair step to each half. The helpers return views into the caller's text,
 * so nothing is copied and the views must not outlive the call.
 */
#include "level/LevelTextForms.h"

#include "engine/data/NumberText.h"

#include <optional>

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// What lies inside one pair of braces around the whole (trimmed) text.
std::optional<std::string_view> insideBraces(std::string_view text) {
    text = trimmed(text);
    // The length test comes first because front() and back() need a non-empty view. "{}" passes
    // and gives an empty inside.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    return text.substr(1, text.size() - 2);
}

// "{a,b}" as two numbers; none without that form.
std::optional<engine::Vec2> numberPair(std::string_view text) {
    const auto inside = insideBraces(text);
    if (!inside) return std::nullopt;
    const std::size_t comma = inside->find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view first = inside->substr(0, comma);
    const std::string_view second = inside->substr(comma + 1);
    // A leftover comma or brace means another form: "{1,2,3}" leaves "2,3" as its second part and
    // is refused.
    const auto hasBrace = [](std::string_view part) { return part.find_first_of("{},") != std::string_view::npos; };
    if (hasBrace(first) || hasBrace(second)) return std::nullopt;
    return engine::Vec2(engine::parseLeadingFloat(trimmed(first)), engine::parseLeadingFloat(trimmed(second)));
}

} // namespace

engine::Vec2 levelPointFromText(std::string_view text) { return numberPair(text).value_or(engine::Vec2()); }

engine::Size levelSizeFromText(std::string_view text) {
    const engine::Vec2 pair = levelPointFromText(text);
    return {pair.x, pair.y};
}

engine::Rect levelRectFromText(std::string_view text) {
    const auto inside = insideBraces(text);
    if (!inside) return {};
    // For "{{1,2},{3,4}}" the inside is "{1,2},{3,4}". The first '}' ends the origin "{1,2}", and
    // the rest ",{3,4}" must start with the comma that is then dropped.
    const std::size_t firstEnd = inside->find('}');
    if (firstEnd == std::string_view::npos) return {};
    const std::string_view rest = trimmed(inside->substr(firstEnd + 1));
    if (rest.empty() || rest.front() != ',') return {};
    const auto origin = numberPair(inside->substr(0, firstEnd + 1));
    const auto size = numberPair(rest.substr(1));
    if (!origin || !size) return {};
    return {origin->x, origin->y, size->x, size->y};
}
