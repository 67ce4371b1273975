#include "app/CoinsManager.h"

#include "platform/SharedMediator.h"

namespace {
constexpr const char* kCoinsKey = "CoinsCount";
CoinsManager* instance = nullptr;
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
    coinsCount_ += coins;
    store();
}

void CoinsManager::removeCoins(int coins) {
    coinsCount_ -= coins;
    store();
}

void CoinsManager::store() {
    SharedMediator* storage = SharedMediator::sharedMediator();
    storage->setIntForKey(coinsCount_, kCoinsKey);
    storage->synchronize();
}
