/*
 * Routes Box2D's joint-destroyed callback, and a sweep over a world's whole joint list, through
 * each joint's user data to its owner, which then drops its pointer; joints without an owner are
 * skipped.
 */
#include "level/physics/LevelJointDestructionListener.h"

#include "level/physics/LevelJointsProtocol.h"

void LevelJointDestructionListener::SayGoodbye(b2Joint* joint) {
    if (LevelJointsProtocol* owner = LevelJointsProtocol::ownerOfJoint(joint)) owner->forgetJoint(joint);
}

void LevelJointDestructionListener::SayGoodbye(b2Fixture* /*fixture*/) {}

void LevelJointDestructionListener::releaseJointOwners(b2World& world) {
    for (b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext()) {
        if (LevelJointsProtocol* owner = LevelJointsProtocol::ownerOfJoint(joint)) owner->forgetWorld();
    }
}
