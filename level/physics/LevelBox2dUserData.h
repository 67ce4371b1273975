#pragma once

#include "level/LevelCast.h"

#include "engine/base/Ref.h"

#include <cstdint>

// Box2D keeps one integer of user data per body, fixture and joint. The level
// runtime stores only pointers to the engine's reference-counted base there
// (a body's node, a fixture's body shape, a joint's joint node) and reads
// them back by (remembered) dynamic cast, so a foreign value is never taken
// for ours.
inline uintptr_t levelUserData(engine::Ref* object) { return reinterpret_cast<uintptr_t>(object); }

template <class T>
T* levelUserDataAs(uintptr_t pointer) {
    return pointer ? levelCast<T>(reinterpret_cast<engine::Ref*>(pointer)) : nullptr;
}
