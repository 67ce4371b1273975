#pragma once

#include <string>

// Takes a price from the coin balance at the moment of payment. The balance
// has no floor of its own, so a purchase that would take it below zero, or a
// negative price, pays nothing and returns false. Every attempt reaches the
// trace as "shop.purchase" with what was bought and whether it was paid.
bool payCoins(int price, const std::string& item);
