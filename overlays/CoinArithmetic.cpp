#include "overlays/CoinArithmetic.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace coins {

namespace {

int saturate(int64_t value) {
    constexpr int64_t kLow = std::numeric_limits<int>::min();
    constexpr int64_t kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

} // namespace

int truncate(double value) {
    if (std::isnan(value)) return 0;
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int sum(std::initializer_list<int> amounts) {
    int64_t total = 0;
    for (int amount : amounts) total += amount;
    return saturate(total);
}

int times(int amount, int factor) {
    return saturate(static_cast<int64_t>(amount) * factor);
}

} // namespace coins
