#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace host {

// The whole text as one number. Trailing characters are refused, and so are
// infinities and NaN: no option or script line has a use for them, and a
// frame time or coordinate of that kind would poison every later frame.
template <class Number>
bool parseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr != end) return false;
    if constexpr (std::is_floating_point_v<Number>) return std::isfinite(out);
    return true;
}

} // namespace host
