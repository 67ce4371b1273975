#include "app/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The number as both kinds of printf argument; which one a placeholder uses
// follows from its conversion, never from the text's claim about it.
struct TextNumber {
    TextNumber(long long wholeValue, double realValue, bool exact)
        : whole(wholeValue), real(realValue), isWhole(exact) {}
    long long whole;
    double real;
    bool isWhole;
};

TextNumber fromDouble(double number) {
    constexpr double lowest = static_cast<double>(std::numeric_limits<long long>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<long long>::max());
    long long whole = 0;
    if (std::isnan(number)) whole = 0;
    else if (number <= lowest) whole = std::numeric_limits<long long>::min();
    else if (number >= highest) whole = std::numeric_limits<long long>::max();
    else whole = static_cast<long long>(number);
    return TextNumber(whole, number, std::isfinite(number) && std::trunc(number) == number);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Widths and precisions above this are a broken translation, not a layout.
constexpr int kMaxFieldSize = 64;

// One parsed placeholder: its flags, width and precision rebuilt from the
// characters that were checked, and the conversion that decides the
// argument's type.
struct Placeholder {
    std::string flagsWidthPrecision;
    char conversion = 0;
    std::size_t length = 0; // characters of the text it spans, from the '%'
};

// Reads a number of at most kMaxFieldSize at `at`; false when it is larger.
bool readFieldSize(std::string_view text, std::size_t& at, std::string& into) {
    int value = 0;
    while (at < text.size() && isDigit(text[at])) {
        value = value * 10 + (text[at] - '0');
        if (value > kMaxFieldSize) return false;
        into += text[at++];
    }
    return true;
}

// Parses the placeholder that starts with the '%' at `start`; false when
// these characters are no placeholder (they then stay text).
bool parsePlaceholder(std::string_view text, std::size_t start, Placeholder& out) {
    std::size_t at = start + 1;
    if (at + 1 < text.size() && text[at] == '1' && text[at + 1] == '$') at += 2;
    std::string fields;
    while (at < text.size() && (text[at] == '-' || text[at] == '+' || text[at] == ' ' || text[at] == '0')) {
        fields += text[at++];
    }
    if (!readFieldSize(text, at, fields)) return false;
    if (at < text.size() && text[at] == '.') {
        fields += text[at++];
        if (!readFieldSize(text, at, fields)) return false;
    }
    while (at < text.size() && (text[at] == 'l' || text[at] == 'h' || text[at] == 'q' || text[at] == 'z' || text[at] == 'L')) ++at;
    if (at >= text.size()) return false;
    switch (text[at]) {
    case 'd': case 'i': case 'u': case 's': case '@':
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        out.flagsWidthPrecision = fields;
        out.conversion = text[at];
        out.length = at + 1 - start;
        return true;
    default:
        return false;
    }
}

std::string printed(const Placeholder& placeholder, const TextNumber& number) {
    char buffer[2 * kMaxFieldSize + 400];
    const std::string& fields = placeholder.flagsWidthPrecision;
    std::string format = "%" + fields;
    int written = 0;
    switch (placeholder.conversion) {
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        format += placeholder.conversion;
        written = std::snprintf(buffer, sizeof buffer, format.c_str(), number.real);
        break;
    case 's': case '@':
        if (!number.isWhole) {
            written = std::snprintf(buffer, sizeof buffer, "%g", number.real);
            break;
        }
        [[fallthrough]];
    default: // d, i, u: the whole number keeps its sign, so %u never wraps
        format += "lld";
        written = std::snprintf(buffer, sizeof buffer, format.c_str(), number.whole);
        break;
    }
    if (written < 0) return {};
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
}

std::string formatNumber(std::string_view text, const TextNumber& number) {
    std::string result;
    result.reserve(text.size() + 16);
    bool filled = false;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '%') {
            result += text[at++];
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '%') {
            result += '%';
            at += 2;
            continue;
        }
        Placeholder placeholder;
        if (!filled && parsePlaceholder(text, at, placeholder)) {
            result += printed(placeholder, number);
            at += placeholder.length;
            filled = true;
            continue;
        }
        result += text[at++];
    }
    return result;
}

} // namespace

std::string formatText(std::string_view text, int number) {
    return formatNumber(text, TextNumber(number, number, true));
}

std::string formatText(std::string_view text, double number) {
    return formatNumber(text, fromDouble(number));
}
