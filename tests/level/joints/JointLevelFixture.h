#pragma once

#include "level/physics/LevelJointsProtocol.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

#include <box2d/box2d.h>

#include <string>

namespace level::testing {

// A dynamic 32-point box named `name` (uuid "<name>-uuid") at the design
// position, with further node keys.
inline std::string boxNode(const std::string& name, const std::string& position, const std::string& keys = "") {
    return bodyNode("LevelNode", name, position, "{32,32}",
                    keys + physics(entry("type", "2") + entry("shape", "0") + genericFixture()));
}

// A joint node of the type joining the nodes of the two uuids, with its own keys.
inline std::string jointNode(const std::string& type, const std::string& name, const std::string& keys,
                             const std::string& uuidA = "a-uuid", const std::string& uuidB = "b-uuid") {
    return nodeDict(type, entry("name", name) + entry("uuid", name + "-uuid") + entry("spriteAUUID", uuidA) +
                              entry("spriteBUUID", uuidB) + keys);
}

// Box "a" at a quarter and box "b" at three quarters of the width, halfway
// down: 480 points (15 metres) apart.
inline std::string twoBoxes() { return boxNode("a", "{0.25,0.5}") + boxNode("b", "{0.75,0.5}"); }

class JointLevelFixture : public PhysicsLevelFixture {
protected:
    static LevelJointsProtocol* jointNodeNamed(LevelScene* scene, const std::string& name) {
        return dynamic_cast<LevelJointsProtocol*>(named(scene, name));
    }
    static b2Joint* jointNamed(LevelScene* scene, const std::string& name) {
        LevelJointsProtocol* node = jointNodeNamed(scene, name);
        return node ? node->getJoint() : nullptr;
    }
    static int jointCount(LevelScene* scene) { return gameWorld(scene)->getBox2dWorld()->GetJointCount(); }
    static int bodyCount(LevelScene* scene) { return gameWorld(scene)->getBox2dWorld()->GetBodyCount(); }
    static void visit(LevelScene* scene) { scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY); }
};

} // namespace level::testing
