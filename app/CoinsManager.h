#pragma once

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

private:
    CoinsManager();
    void store();

    int coinsCount_ = 0;
};
