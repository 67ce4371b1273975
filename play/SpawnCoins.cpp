#include "play/SpawnCoins.h"

#include "play/SubmarineLayer.h"

#include "actors/CoinsAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "app/GameRandom.h"

#include <algorithm>
#include <cmath>

namespace spawn {

namespace {

constexpr int kAllPatterns = 6;
// Segmented coins use the first three patterns only.
constexpr int kSegmentedPatterns = 3;
constexpr float kCoinEntryBeyond = 300.0f;
constexpr float kBonusEntryBeyond = 400.0f;
constexpr float kCoinLeaveLine = -300.0f;
constexpr float kBonusLeaveLine = -400.0f;
// A pattern plays its near-car animation once it is this close horizontally.
constexpr float kAnimateReach = 700.0f;
// The marker comes in this many units before the level's end, which puts it
// about 200 points inside the screen when the run completes.
constexpr float kMarkerLeadDistance = 5.0f;
constexpr float kStageMarkerHeight = 200.0f;
constexpr float kGoldBoxHeight = 120.0f;

// A random pattern among the first count that is not in play; the caller
// has made sure one is free.
CoinsAsset* drawFreePattern(const engine::RefVector<CoinsAsset>& pool, int count) {
    const auto candidates =
        static_cast<std::uint32_t>(std::min<std::size_t>(static_cast<std::size_t>(count), pool.size()));
    for (;;) {
        CoinsAsset* pattern = pool[GameRandom::below(candidates)];
        if (!pattern->isActive()) return pattern;
    }
}

// A segmented entry's pattern among the first count, in the entry's lane.
void spawnSegmented(const engine::RefVector<CoinsAsset>& pool, int count, std::string_view kind,
                    const engine::Value& entry, const std::vector<int>& spawnLanes, float beyond,
                    const SpawnFrame& frame) {
    if (isAllCoinActive(pool, std::min(count, static_cast<int>(pool.size())))) return;
    const int laneY = spawn_lanes::laneAt(spawnLanes, entryInt(entry, "SegmentIndex", 0));
    CoinsAsset* pattern = drawFreePattern(pool, count);
    pattern->setActive(true);
    placeAtEntry(pattern, kind, static_cast<float>(laneY), frame, beyond);
}

// Patterns in play scroll with the car only, follow its magnet and animate
// as they near it.
void moveCoinPatterns(const engine::RefVector<CoinsAsset>& pool, float leaveLine, const SpawnFrame& frame) {
    for (CoinsAsset* pattern : pool) {
        if (!pattern->isActive()) continue;
        scrollLeft(pattern, frame.carSpeed, frame.dt);
        pattern->setCarAssetPosition(frame.magnetPulls ? frame.carPosition : engine::Vec2(0.0f, 0.0f));
        if (!pattern->wasAnimated() && std::fabs(pattern->getPositionX() - frame.carPosition.x) < kAnimateReach)
            pattern->startAnimate();
        parkPast(pattern, leaveLine);
    }
}

// A segmented entry due under the turbo is spent and holds the family still
// this frame (false). An empty pool holds it too and keeps the entry.
bool runSegmentedTimeline(const CoinFamily& family, int count, std::string_view kind,
                          const std::vector<int>& spawnLanes, float beyond, const SpawnFrame& frame) {
    const engine::Value* entry = family.segmented.dueEntry(frame.timelineDistance);
    if (!entry) return true;
    if (family.pool.empty()) return false;
    family.segmented.advance();
    if (frame.turbo) return false;
    spawnSegmented(family.pool, count, kind, *entry, spawnLanes, beyond, frame);
    return true;
}

} // namespace

bool isAllCoinActive(const engine::RefVector<CoinsAsset>& pool, int n) {
    if (n < 0) return true;
    const std::size_t count = std::min(static_cast<std::size_t>(n), pool.size());
    for (std::size_t i = 0; i < count; ++i)
        if (!pool[i]->isActive()) return false;
    return true;
}

void updateCoins(const CoinFamily& coins, Lanes lanes, const SpawnFrame& frame) {
    if (takeDueEntry(coins.timeline, frame.timelineDistance)) {
        if (coins.pool.empty()) return;
        if (!isAllCoinActive(coins.pool, kAllPatterns)) {
            CoinsAsset* pattern = drawFreePattern(coins.pool, kAllPatterns);
            pattern->setActive(true);
            placeAtEntry(pattern, "Coins", static_cast<float>(spawn_lanes::drawFromBag(lanes.bag, lanes.spawnLanes)),
                         frame, kCoinEntryBeyond);
        }
    }
    const int segmentedCount = static_cast<int>(coins.pool.size()) - kSegmentedPatterns;
    if (!runSegmentedTimeline(coins, std::min(segmentedCount, kSegmentedPatterns), "SegmentedCoins", lanes.spawnLanes,
                              kCoinEntryBeyond, frame))
        return;
    moveCoinPatterns(coins.pool, kCoinLeaveLine, frame);
}

void updateBonusCoins(const CoinFamily& bonusCoins, const std::vector<int>& spawnLanes, const SpawnFrame& frame) {
    if (takeDueEntry(bonusCoins.timeline, frame.timelineDistance)) {
        if (bonusCoins.pool.empty()) return;
        if (!isAllCoinActive(bonusCoins.pool, kAllPatterns)) {
            CoinsAsset* pattern = drawFreePattern(bonusCoins.pool, kAllPatterns);
            pattern->setActive(true);
            // One of the three middle lanes.
            const int laneY = spawn_lanes::laneAt(spawnLanes, 1 + static_cast<int>(GameRandom::below(3)));
            placeAtEntry(pattern, "BonusCoins", static_cast<float>(laneY), frame, kBonusEntryBeyond);
        }
    }
    if (!runSegmentedTimeline(bonusCoins, kAllPatterns, "SegmentedBonusCoins", spawnLanes, kBonusEntryBeyond, frame))
        return;
    moveCoinPatterns(bonusCoins.pool, kBonusLeaveLine, frame);
}

void updateLevelEndMarker(LevelCompleteAsset* marker, bool isStageMarker, float levelDistance,
                          const SpawnFrame& frame) {
    if (!marker) return;
    if (frame.travelledDistance + kMarkerLeadDistance > levelDistance && !marker->isActive()) {
        marker->setActive(true);
        const float height = isStageMarker ? kStageMarkerHeight : kGoldBoxHeight;
        placeAtEntry(marker, isStageMarker ? "StageComplete" : "GoldBox", frame.layoutOriginY + height, frame);
    }
    if (marker->isActive()) scrollLeft(marker, frame.carSpeed, frame.dt);
}

} // namespace spawn

void SubmarineLayer::updateCoins(float dt) {
    spawn::updateCoins({timelines_[kCoinsTimeline], timelines_[kSegmentedCoinsTimeline], coins_},
                       {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateBonusCoins(float dt) {
    spawn::updateBonusCoins({timelines_[kBonusCoinsTimeline], timelines_[kSegmentedBonusCoinsTimeline], bonusCoins_},
                            spawnLanes_, spawnFrame(dt));
}

void SubmarineLayer::updateLevelCompleteObject(float dt) {
    if (goldBox_)
        spawn::updateLevelEndMarker(goldBox_, false, levelDistance_, spawnFrame(dt));
    else
        spawn::updateLevelEndMarker(stageComplete_, true, levelDistance_, spawnFrame(dt));
}

bool SubmarineLayer::isAllCoinActive(const engine::RefVector<CoinsAsset>& pool, int count) const {
    return spawn::isAllCoinActive(pool, count);
}
