/*
 * Computes a run's lane heights and hands them out, either by clamped index or at random from a
 * bag.
 */
#include "play/SpawnLanes.h"

#include "app/GameRandom.h"

#include <algorithm>

namespace spawn_lanes {

std::vector<int> makeLanes(float originY) {
    std::vector<int> lanes;
    lanes.reserve(kLaneCount);
    // With originY 0 the heights are 106, 213, 320, 426 and 533.
    for (int k = 1; k <= kLaneCount; ++k)
        lanes.push_back(static_cast<int>(static_cast<double>(originY) + kLaneSpacing * k));
    return lanes;
}

int laneAt(const std::vector<int>& lanes, int segmentIndex) {
    if (lanes.empty()) return 0;
    return lanes[std::clamp(segmentIndex, 0, static_cast<int>(lanes.size()) - 1)];
}

int drawFromBag(std::vector<int>& bag, const std::vector<int>& lanes) {
    // Covers a bag that starts out empty; the refill after the draw covers later calls.
    if (bag.empty()) bag = lanes;
    if (bag.empty()) return 0;
    auto index = GameRandom::below(static_cast<std::uint32_t>(bag.size()));
    int lane = bag[index];
    bag.erase(bag.begin() + index);
    if (bag.empty()) bag = lanes;
    return lane;
}

} // namespace spawn_lanes
