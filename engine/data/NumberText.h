#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The one set of text <-> number rules shared by the tagged value and the
// older text objects, so a setting reads the same whichever form holds it.

// The leading decimal integer of the text (leading blanks and a sign allowed),
// clamped to the int range; 0 when the text does not start with a number.
int parseLeadingInt(std::string_view text);

// The leading decimal number of the text. At most seven digits after the point
// are read (level files carry long editor fractions that were never meant to
// be exact); 0 when the text does not start with a number.
double parseLeadingDouble(std::string_view text);
float parseLeadingFloat(std::string_view text);

// The value of a hexadecimal digit (either case); -1 for any other character.
int hexDigitValue(char c);

// False for "", "0" and "false"; true for every other text.
bool parseTruth(std::string_view text);

// Shortest text that reads back to the same number: 3 gives "3", 0.1f "0.1".
std::string formatNumber(double value);
std::string formatNumber(float value);

// Narrowing that never overflows: out-of-range values saturate and NaN gives 0
// (float-to-int conversion of such values is undefined behaviour). Every
// number read from a file that becomes an int goes through here, and so do
// sums of such ints, taken in 64 bits first.
int saturateToInt(double value);
int saturateToInt(int64_t value);
float saturateToFloat(double value);

} // namespace engine
