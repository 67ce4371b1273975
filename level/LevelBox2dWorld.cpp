#include "level/LevelBox2dWorld.h"

#include "level/physics/LevelPhysicsProtocol.h"

#include <algorithm>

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
