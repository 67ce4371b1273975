#pragma once

#include <functional>
#include <string>

// Takes a price from the coin balance at the moment of payment and stores
// what it buys (see CoinsManager::buy): both reach the store file in one
// write. The balance has no floor of its own, so a purchase that would take
// it below zero, or a negative price, pays and buys nothing and returns
// false. Every attempt reaches the trace as "shop.purchase" with what was
// bought and whether it was paid.
bool payCoins(int price, const std::string& item, const std::function<void()>& whatItBuys);
