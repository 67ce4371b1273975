#pragma once

#include <vector>

// The five spawn lanes of a run and the lane bag drawn from without
// repetition, shared by every lane-using spawner.
namespace spawn_lanes {

constexpr int kLaneCount = 5;
constexpr double kLaneSpacing = 106.7;

// The lane heights above the layout origin's y, lowest first, truncated to
// whole points.
std::vector<int> makeLanes(float originY);

// The lane of a level entry's "SegmentIndex"; an index outside the lanes is
// bad data and takes the nearest lane.
int laneAt(const std::vector<int>& lanes, int segmentIndex);

// Takes a random lane out of the bag and refills the bag from the lanes once
// it is empty, so five draws in a row (across all kinds) use five lanes.
int drawFromBag(std::vector<int>& bag, const std::vector<int>& lanes);

} // namespace spawn_lanes
