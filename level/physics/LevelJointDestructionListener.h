#pragma once

#include <box2d/box2d.h>

// Keeps joint nodes from holding joints that Box2D destroyed on its own:
// destroying a body takes its joints with it, and destroying the world takes
// everything. Each joint of the level names its joint node as user data.
class LevelJointDestructionListener : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // Tells the owner of every joint still in the world to drop its
    // pointers into it. Runs before the world (or any joint node) goes.
    static void releaseJointOwners(b2World& world);
};
