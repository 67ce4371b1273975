#pragma once

#include <functional>

// The coin balance that runs earn and the shops spend, persisted as
// "CoinsCount" and flushed at every change. Engine thread only.
class CoinsManager {
public:
    // Made on first use, reading the stored balance.
    static CoinsManager* getInstance();
    // Forgets the instance as a process end would; the next use reads the
    // storage again (tests use it for restarts).
    static void destroyInstance();

    int getCoinsCount() const { return coinsCount_; }
    void addCoins(int coins);
    // No lower bound: the shops compare the price with the balance first.
    void removeCoins(int coins);
    // Takes the price and runs what it buys (its own stores and flushes) as
    // one change of the store: the payment and the purchase reach the store
    // file in a single write, so a kill at any moment leaves both or neither.
    // False, taking and running nothing, for a negative price or one above
    // the balance.
    bool buy(int price, const std::function<void()>& whatItBuys);

private:
    CoinsManager();
    void store();

    int coinsCount_ = 0;
};
