#include "shop/CoinPayment.h"

#include "app/CoinsManager.h"
#include "engine/base/Trace.h"

bool payCoins(int price, const std::string& item) {
    CoinsManager* coins = CoinsManager::getInstance();
    const bool paid = price >= 0 && coins->getCoinsCount() >= price;
    if (paid) coins->removeCoins(price);
    engine::trace::Event("shop.purchase")
        .field("item", item)
        .field("price", price)
        .field("paid", paid)
        .field("balance", coins->getCoinsCount());
    return paid;
}
