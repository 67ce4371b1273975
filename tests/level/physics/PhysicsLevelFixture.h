#pragma once

#include "level/LevelGameWorldNode.h"
#include "level/LevelScene.h"
#include "level/physics/LevelPhysicsProtocol.h"
#include "tests/level/support/LevelFixture.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace level::testing {

// A "nodePhysics" entry with the given keys.
inline std::string physics(const std::string& keys) { return "<key>nodePhysics</key><dict>" + keys + "</dict>"; }

// A "genericFixture" (or editor shape) dictionary's keys: solid, density 1,
// colliding with everything.
inline std::string material(const std::string& name = "part", int id = 7, const std::string& more = "") {
    return entry("name", name) + entry("shapeID", std::to_string(id)) + entry("density", "1") +
           entry("category", "1") + entry("mask", "65535") + more;
}

inline std::string genericFixture(const std::string& keys = material()) {
    return "<key>genericFixture</key><dict>" + keys + "</dict>";
}

// A point list in the level file's array-of-texts form.
inline std::string pointTexts(const std::vector<std::string>& points) {
    std::string texts = "<array>";
    for (const std::string& p : points) texts += "<string>" + p + "</string>";
    return texts + "</array>";
}

// A level node dictionary at the design position (fractions, y down) with
// the size in points, the anchor at its centre and further keys.
inline std::string bodyNode(const std::string& type, const std::string& name, const std::string& position,
                            const std::string& size, const std::string& keys) {
    return nodeDict(type, entry("name", name) + entry("uuid", name + "-uuid") + entry("generalPosition", position) +
                              entry("size", size) + entry("anchor", "{0.5,0.5}") + keys);
}

// One game world node holding the children, 960 by 640 design.
inline std::string worldLevel(const std::string& worldChildren, const std::string& keys = "") {
    return levelDocument(nodeDict("LevelGameWorldNode", entry("name", "world"), worldChildren), keys);
}

inline std::string gravity(float x, float y, float force) {
    return "<key>useGlobalGravity</key><true/>" + entry("globalGravityDirection", "{" + std::to_string(x) + "," +
                                                                                         std::to_string(y) + "}") +
           entry("globalGravityForce", std::to_string(force));
}

class PhysicsLevelFixture : public LevelFixture {
protected:
    // Loads the level made of the world's children; fails the test when it does not load.
    LevelScene* loadWorld(const std::string& worldChildren, const std::string& keys = "") {
        LevelScene* scene = loadLevel("Levels/physics.lvplist", worldLevel(worldChildren, keys));
        EXPECT_NE(scene, nullptr) << printed;
        return scene;
    }

    static LevelGameWorldNode* gameWorld(LevelScene* scene) {
        return static_cast<LevelGameWorldNode*>(scene->getGameWorldNode());
    }

    static engine::Node* named(LevelScene* scene, const std::string& name) {
        return scene->getChildNodeWithName(name);
    }

    static b2Body* bodyOf(LevelScene* scene, const std::string& name) {
        return LevelPhysicsProtocol::LevelGetBox2dBody(named(scene, name));
    }

    static int fixtureCount(const b2Body* body) {
        int count = 0;
        for (const b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) ++count;
        return count;
    }

    static std::vector<b2Shape::Type> shapeTypes(const b2Body* body) {
        std::vector<b2Shape::Type> types;
        for (const b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext())
            types.push_back(f->GetType());
        return types;
    }
};

} // namespace level::testing
