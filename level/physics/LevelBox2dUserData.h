#pragma once

#include "level/LevelCast.h"
#include "level/physics/LevelBodyShape.h"

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

#include <box2d/box2d.h>

#include <cstdint>

// Box2D keeps one integer of user data per body, fixture and joint. The level
// runtime stores there a pointer to the owner, as the engine's
// reference-counted base, with the owner's kind in its low bits (every Ref is
// aligned wider than that): a body holds its node, a fixture its body shape,
// a joint its joint node. The contact hooks read the first two on every
// contact, so the kind says what the pointer is without a cast; a foreign
// value (of another kind, or none) is never taken for ours.
enum class LevelUserDataKind : uintptr_t {
    BodyNode = 1,
    FixtureShape = 2,
    JointNode = 3,
};

inline constexpr uintptr_t kLevelUserDataKindBits = 3;

inline uintptr_t levelUserData(engine::Ref* owner, LevelUserDataKind kind) {
    return owner ? reinterpret_cast<uintptr_t>(owner) | static_cast<uintptr_t>(kind) : 0;
}

// The owner stored with that kind; null for anything else.
inline engine::Ref* levelUserDataOwner(uintptr_t data, LevelUserDataKind kind) {
    if ((data & kLevelUserDataKindBits) != static_cast<uintptr_t>(kind)) return nullptr;
    return reinterpret_cast<engine::Ref*>(data & ~kLevelUserDataKindBits);
}

// The owner as T, for code that wants another view of it (a node's protocol).
template <class T>
T* levelUserDataAs(uintptr_t data, LevelUserDataKind kind) {
    return levelCast<T>(levelUserDataOwner(data, kind));
}

// The node of a body the level runtime made; null for other bodies. Inline:
// the contact hooks ask it twice for every contact of every sub-step.
inline engine::Node* levelNodeOfBody(b2Body* body) {
    // Only nodes are stored with this kind.
    return body ? static_cast<engine::Node*>(levelUserDataOwner(body->GetUserData().pointer, LevelUserDataKind::BodyNode))
                : nullptr;
}

// The body shape of a fixture the level runtime made; null for other fixtures.
inline LevelBodyShape* levelShapeOfFixture(b2Fixture* fixture) {
    // Only body shapes are stored with this kind.
    return fixture ? static_cast<LevelBodyShape*>(
                         levelUserDataOwner(fixture->GetUserData().pointer, LevelUserDataKind::FixtureShape))
                   : nullptr;
}
