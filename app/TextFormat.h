#pragma once

#include <string>
#include <string_view>

// Puts one number into a localised text. The text is read as data, never
// handed to printf: its first placeholder ("%d", "%i", "%u", "%ld", "%s",
// "%@", "%.1f", "%g", with flags, width, precision and an optional "1$"
// position) receives the number; "%%" is a percent sign; every other "%"
// (a second placeholder, "%n", a lone "%") is kept as it stands, so a
// translation cannot make the game read or write memory.
//
// Integer placeholders show a fractional number truncated toward zero and
// clamped to their range (NaN shows 0); "%s" and "%@" show whole numbers
// without a fraction.
std::string formatText(std::string_view text, int number);
std::string formatText(std::string_view text, double number);
