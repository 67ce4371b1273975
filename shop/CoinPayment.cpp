/*
 * Passes a price and the action it pays for to CoinsManager together, then traces the outcome with
 * the balance read after the attempt.
 */
#include "shop/CoinPayment.h"

#include "app/CoinsManager.h"
#include "engine/base/Trace.h"

bool payCoins(int price, const std::string& item, const std::function<void()>& whatItBuys) {
    CoinsManager* coins = CoinsManager::getInstance();
    const bool paid = coins->buy(price, whatItBuys);
    engine::trace::Event("shop.purchase")
        .field("item", item)
        .field("price", price)
        .field("paid", paid)
        .field("balance", coins->getCoinsCount());
    return paid;
}
