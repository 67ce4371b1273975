#pragma once

#include <initializer_list>

// Coin amounts are ints; the inputs (run stats, remote configuration) are
// outside data, so every step saturates at the int range instead of
// overflowing, and a NaN counts as 0.
namespace coins {

int truncate(double value);
int sum(std::initializer_list<int> amounts);
int times(int amount, int factor);

} // namespace coins
