#include "platform/AppVersion.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool isDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Compared digit by digit after leading zeros, so codes of any length work.
std::string_view significantDigits(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

} // namespace

bool isNewerAppVersion(const std::string& current, const std::string& stored) {
    if (isDecimal(current) && isDecimal(stored)) {
        const std::string_view a = significantDigits(current);
        const std::string_view b = significantDigits(stored);
        if (a.size() != b.size()) return a.size() > b.size();
        return a > b;
    }
    // std::string compares its chars as unsigned bytes, like strcmp.
    return current > stored;
}
