#pragma once

// When to show a full-screen interstitial ad: four moments of the game are
// counted in memory (every start begins at zero), each against its record in
// the remote configuration, which is fetched afresh at every call so that a
// reloaded configuration applies at once. Engine thread only.
class InterstatialManager {
public:
    // The game's counters. Another instance counts on its own, from zero.
    static InterstatialManager* sharedManager();
    // Forgets the game's counters as a process end would (tests use it for restarts).
    static void destroyInstance();
    InterstatialManager() = default;

    // One event of the moment; its count-th event shows an interstitial.
    void onEnter();
    void onExit();
    void onStart();
    // Adds a finished run's score; reaching the configured total shows an
    // interstitial and starts the total again from zero.
    void onStop(int score);

private:
    int enterCount_ = 0;
    int exitCount_ = 0;
    int startCount_ = 0;
    int stopTotal_ = 0;
};
