#include "level/LevelBox2dWorld.h"

#include "level/physics/LevelPhysicsProtocol.h"

#include <box2d/b2_timer.h>

#include <algorithm>

// Box2D 2.4 times each step, island and phase for a profile (b2World::
// GetProfile) that nothing here reads, and each awake enemy part is an island
// of its own: the clock reads were a fifth of a busy run frame. Its timer is
// defined here to read no clock and count nothing. This file is in every
// program that has a level world, so the linker takes these definitions: a
// static Box2D leaves its own timer out, a shared one calls these through its
// symbol table.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

void LevelBox2dWorld::destroyWhenUnlocked(b2Body* body) {
    if (std::find(deferredBodies_.begin(), deferredBodies_.end(), body) == deferredBodies_.end())
        deferredBodies_.push_back(body);
}

void LevelBox2dWorld::destroyWhenUnlocked(b2Joint* joint) {
    if (std::find(deferredJoints_.begin(), deferredJoints_.end(), joint) == deferredJoints_.end())
        deferredJoints_.push_back(joint);
}

void LevelBox2dWorld::destroyDeferred() {
    if (IsLocked()) return;
    // Swapped out first: removing joint nodes may defer nothing more, but
    // must not see a list that is being walked.
    std::vector<b2Joint*> joints;
    joints.swap(deferredJoints_);
    for (b2Joint* joint : joints) DestroyJoint(joint);
    std::vector<b2Body*> bodies;
    bodies.swap(deferredBodies_);
    for (b2Body* body : bodies) {
        levelRemoveJointNodesOf(body);
        DestroyBody(body);
    }
}
