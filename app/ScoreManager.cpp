/*
 * Keeps the best score of each level in a table beside a running total, both filled from storage
 * by the constructor. A better score updates the two, then is reported and stored. The total is
 * not stored: it is summed again from the levels when the instance is next made.
 */
#include "app/ScoreManager.h"

#include "platform/SharedMediator.h"

#include <string>

namespace {
ScoreManager* instance = nullptr;

std::string scoreKey(int levelIndex) { return "Score_" + std::to_string(levelIndex); }
} // namespace

ScoreManager* ScoreManager::getInstance() {
    if (!instance) instance = new ScoreManager();
    return instance;
}

void ScoreManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

ScoreManager::ScoreManager() {
    SharedMediator* storage = SharedMediator::sharedMediator();
    for (int level = 0; level < kLevelCount; ++level) {
        levelScores_.push_back(storage->getIntForKey(scoreKey(level).c_str()));
        totalScore_ += levelScores_.back();
    }
}

void ScoreManager::setScoreForLevel(int levelIndex, int score) {
    // A level the table does not know has no best to beat.
    if (!isInTable(levelIndex)) return;
    int& best = levelScores_[levelIndex];
    // An equal score also returns here, so it causes no report and no flush.
    if (best >= score) return;
    // Has to come before the old best is overwritten. A score of 150 over a best of 120 adds 30 to
    // the total.
    totalScore_ += score - best;
    best = score;

    SharedMediator* mediator = SharedMediator::sharedMediator();
    std::string leaderboard = mediator->getLocalizationString("leaderboard_total_distance");
    mediator->reportScore(totalScore_, leaderboard.c_str());
    mediator->setIntForKey(score, scoreKey(levelIndex).c_str());
    mediator->synchronize();
}

int ScoreManager::getScoreForLevel(int levelIndex) const {
    return isInTable(levelIndex) ? levelScores_[levelIndex] : 0;
}
