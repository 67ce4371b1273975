/*
 * Converts between numbers and text without failing: the parsers skip blanks, read as much of a
 * number as the text begins with and ignore the rest, and text with no number gives 0. Results
 * beyond the target type are clamped or become infinite instead of overflowing. Formatting goes
 * the other way and writes the shortest text that reads back as the same value.
 */
#include "engine/data/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Further digits are dropped, not rounded: "0.123456789" is read as 0.1234567.
constexpr int kMaxFractionDigits = 7;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

// The type decides the length: 0.1f gives "0.1", but the same value widened to double would give
// "0.10000000149011612". Hence the separate float overload of formatNumber. The buffer is larger
// than the longest such text.
template <class Number>
std::string shortestText(Number value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

int parseLeadingInt(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // One above the largest int, because its negative is the smallest int: "-2147483648" must pass
    // unclamped.
    constexpr int64_t limit = int64_t{std::numeric_limits<int>::max()} + 1;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamped at each digit, so the next multiplication by ten cannot overflow 64 bits however
        // long the text is.
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Copies the accepted characters into `number` and converts that, since from_chars takes no
// leading "+" and the extra fraction digits must go. "+1.5e3px" becomes "1.5e3", which is 1500.
double parseLeadingDouble(std::string_view text) {
    std::size_t i = skipBlanks(text);
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    const std::size_t integerStart = i;
    for (; i < text.size() && isDigit(text[i]); ++i) number += text[i];
    bool hasDigits = i > integerStart;
    if (i < text.size() && text[i] == '.') {
        number += '.';
        const std::size_t fractionStart = ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            if (i - fractionStart < kMaxFractionDigits) number += text[i];
        }
        // Digits on either side of the point are enough: ".5" and "5." count, a lone "." does not.
        hasDigits = hasDigits || i > fractionStart;
    }
    if (!hasDigits) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t exponentStart = j;
        for (; j < text.size() && isDigit(text[j]); ++j) exponent += text[j];
        // The exponent joins only if it has digits, so "2em" is 2.
        if (j > exponentStart) number += exponent;
    }
    double value = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Only the rare overflow or underflow takes the slower C path, which saturates.
        value = std::strtod(number.c_str(), nullptr);
    }
    return value;
}

float parseLeadingFloat(std::string_view text) { return saturateToFloat(parseLeadingDouble(text)); }

// Compares the exact text: "False", "00" and " 0" all count as true.
bool parseTruth(std::string_view text) { return !(text.empty() || text == "0" || text == "false"); }

std::string formatNumber(double value) { return shortestText(value); }

std::string formatNumber(float value) { return shortestText(value); }

int saturateToInt(double value) {
    // Handled first, because NaN fails both comparisons below and casting it to int is undefined.
    // Values in range lose their fraction toward zero: -2.9 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int saturateToInt(int64_t value) {
    constexpr int64_t low = std::numeric_limits<int>::min();
    constexpr int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

float saturateToFloat(double value) {
    constexpr float largest = std::numeric_limits<float>::max();
    // Up to half a step above the largest float still rounds to it (the
    // shortest text of the largest float reads back as such a value).
    constexpr double roundsToLargest = double{largest} + 0x1p103;
    const double magnitude = std::fabs(value);
    if (magnitude <= largest) return static_cast<float>(value);
    // NaN gets this far because its comparison above is false.
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    // Casting a double beyond the float range is undefined, so the result is chosen here:
    // 3.4028235e+38, just above the largest float, gives that float, and 1e39 gives infinity.
    const float saturated = magnitude < roundsToLargest ? largest : std::numeric_limits<float>::infinity();
    return value < 0 ? -saturated : saturated;
}

// Takes both letter cases, so 'f' and 'F' are 15; the -1 for other characters is what callers test
// for.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace engine
