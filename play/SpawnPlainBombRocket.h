#pragma once

#include "play/SpawnSteps.h"

#include <string_view>
#include <vector>

class DangerSign;
class GreenFishAsset;
class RocketAsset;

namespace spawn {

// The frame of a plain lane-using kind: a due entry brings a parked actor in
// at a drawn lane (onEnter then adds the kind's own look); every actor in play
// scrolls with the world and the suction, gets the kind's per-frame test
// (onMove) and is parked past the leave line.
template <class Actor, class OnEnter, class OnMove>
void updateLaneKind(const SpawnKind<Actor>& kind, Lanes lanes, const SpawnFrame& frame, OnEnter onEnter,
                    OnMove onMove) {
    updateScrollingKind(
        kind, frame,
        [&](Actor* actor, const engine::Value&) {
            enterInDrawnLane(actor, kind.name, lanes, frame);
            onEnter(actor);
        },
        onMove);
}

template <class Actor>
void updateLaneKind(const SpawnKind<Actor>& kind, Lanes lanes, const SpawnFrame& frame) {
    updateLaneKind(
        kind, lanes, frame, [](Actor*) {}, [](Actor*) {});
}

// The green fish: swims on entering and glows up once when it passes the car.
void updateGreenFishes(const SpawnKind<GreenFishAsset>& kind, Lanes lanes, const SpawnFrame& frame);

// The rockets' frame: a due entry raises a hidden danger sign at the right
// edge; a sign tracks the car's height while it warns, locks 7 travelled
// units after its raise and fires a parked rocket from where it stands 3
// units later; rockets in flight scroll like the plain kinds.
void updateRocketKind(const SpawnKind<RocketAsset>& rockets, const engine::RefVector<DangerSign>& signs,
                      const SpawnFrame& frame);

} // namespace spawn
