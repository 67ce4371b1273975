/*
 * Computes coin amounts in 64 bits and narrows them to int once, at the end.
 */
#include "overlays/CoinArithmetic.h"

#include "engine/data/NumberText.h"

#include <cstdint>

namespace coins {

int truncate(double value) { return engine::saturateToInt(value); }

int sum(std::initializer_list<int> amounts) {
    // Only the final total saturates, so 2147483647 + 1 - 1 stays 2147483647.
    int64_t total = 0;
    for (int amount : amounts) total += amount;
    return engine::saturateToInt(total);
}

// The cast comes first, or the product would overflow as an int.
int times(int amount, int factor) { return engine::saturateToInt(static_cast<int64_t>(amount) * factor); }

} // namespace coins
