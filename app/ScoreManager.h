#pragma once

#include <vector>

// The best distance of each level (persisted as "Score_" + level index) and
// their total, which goes to the game services' leaderboard whenever a best
// improves. Engine thread only.
class ScoreManager {
public:
    static constexpr int kLevelCount = 11;

    // Made on first use, reading every level's best.
    static ScoreManager* getInstance();
    // Forgets the instance as a process end would (tests use it for restarts).
    static void destroyInstance();

    // Records the score when it beats the level's best; an index outside
    // the table is ignored.
    void setScoreForLevel(int levelIndex, int score);
    // 0 for an index outside the table.
    int getScoreForLevel(int levelIndex) const;
    int getTotalScore() const { return totalScore_; }

private:
    ScoreManager();
    static bool isInTable(int levelIndex) { return levelIndex >= 0 && levelIndex < kLevelCount; }

    std::vector<int> levelScores_;
    int totalScore_ = 0;
};
