#pragma once

#include "play/SpawnSteps.h"

#include <vector>

class MotherFishAsset;

namespace spawn {

// The spawn lanes a school kind enters in: a random one of count lanes from
// the first (indices into the spawn lanes, lowest 0). Schools read the lanes
// directly, without the bag.
struct SchoolLanes {
    int first;
    int count;
};

// The schools' frame: a due entry brings a parked school in at a random lane
// of its range; schools in play scroll with the world and the suction, start
// their figure move once per pass within 700 points of the car while alive,
// and are parked past the kind's leave line. Made for the piranha, throne and
// zombie schools.
template <class School>
void updateSchools(const SpawnKind<School>& kind, SchoolLanes lanes, const std::vector<int>& spawnLanes,
                   const SpawnFrame& frame);

// The mother fish enter in the middle lane and fire their children on their
// own; the spawner only brings them in, moves them and parks them (with their
// children) past the leave line.
void updateMotherFishes(const SpawnKind<MotherFishAsset>& kind, const std::vector<int>& spawnLanes,
                        const SpawnFrame& frame);

} // namespace spawn
