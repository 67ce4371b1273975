/*
 * Keeps the working copy of the coin balance in memory and writes it through to storage at each
 * change. Adding and removing share one saturating sum and then store the result. Buying checks
 * the price first, then runs the removal and the purchase callback inside one flush group.
 */
#include "app/CoinsManager.h"

#include "engine/storage/UserDefault.h"
#include "platform/SharedMediator.h"

#include "engine/data/NumberText.h"

#include <cstdint>

namespace {
constexpr const char* kCoinsKey = "CoinsCount";
CoinsManager* instance = nullptr;

// Rewards come from outside data: the balance stops at the int range
// instead of wrapping round.
int saturatedSum(int balance, int64_t change) { return engine::saturateToInt(balance + change); }
} // namespace

CoinsManager* CoinsManager::getInstance() {
    if (!instance) instance = new CoinsManager();
    return instance;
}

void CoinsManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

CoinsManager::CoinsManager() : coinsCount_(SharedMediator::sharedMediator()->getIntForKey(kCoinsKey)) {}

void CoinsManager::addCoins(int coins) {
    coinsCount_ = saturatedSum(coinsCount_, coins);
    store();
}

void CoinsManager::removeCoins(int coins) {
    // Widened before the negation, because the negative of the lowest int does not fit an int. A
    // balance of 5 less 8 coins gives -3.
    coinsCount_ = saturatedSum(coinsCount_, -static_cast<int64_t>(coins));
    store();
}

bool CoinsManager::buy(int price, const std::function<void()>& whatItBuys) {
    if (price < 0 || price > coinsCount_) return false;
    // Has to exist before the removal: its scope spans both the flush in store() and those of the
    // callback.
    const engine::UserDefault::FlushGroup oneWrite;
    removeCoins(price);
    if (whatItBuys) whatItBuys();
    return true;
}

void CoinsManager::store() {
    SharedMediator* storage = SharedMediator::sharedMediator();
    storage->setIntForKey(coinsCount_, kCoinsKey);
    storage->synchronize();
}
