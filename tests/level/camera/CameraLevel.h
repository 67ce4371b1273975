#pragma once

#include "level/LevelCamera.h"
#include "level/LevelDictionary.h"
#include "level/LevelScene.h"

#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/time/Clock.h"
#include "tests/level/support/LevelFixture.h"

#include <string>

namespace level::testing {

// A 960x640 level whose game world node holds a plain node "target" (uuid
// "T"), with a manual clock, and cameras added to the scene once it is
// loaded (so that their zoom reaches the world, which holds still while its
// scene loads).
class CameraLevelFixture : public LevelFixture {
protected:
    void TearDown() override {
        held.reset();
        LevelFixture::TearDown();
    }

    // gameWorldRect: the level's "gameWorld" text in design fractions, none
    // when empty; further nodes join the world after the target.
    void loadLevel(const std::string& gameWorldRect = "", const std::string& worldChildren = "",
                   const std::string& topLevel = "") {
        clock.install();
        const std::string keys = gameWorldRect.empty() ? std::string()
                                                       : "<key>gameWorld</key><dict>" +
                                                             entry("general", gameWorldRect) + "</dict>";
        const std::string world =
            nodeDict("LevelGameWorldNode", entry("name", "world"),
                     nodeDict("LevelNode", entry("name", "target") + entry("uuid", "T")) + worldChildren);
        scene = LevelFixture::loadLevel("Levels/camera.lvplist", levelDocument(world + topLevel, keys));
        ASSERT_NE(scene, nullptr) << printed;
        held = scene;
        world_ = scene->getGameWorldNode();
        target = scene->getChildNodeWithName("target");
        ASSERT_NE(target, nullptr);
    }

    // A camera built from its dictionary keys under the parent (the scene
    // when none is given).
    LevelCamera* addCamera(const std::string& keys, engine::Node* parent = nullptr) {
        LevelDictionary* dictionary = LevelDictionary::createWithDocument(plist(entry("nodeType", "LevelCamera") + keys));
        return LevelCamera::nodeWithDictionary(dictionary, parent ? parent : scene);
    }

    // The frame's traversal without drawing.
    void visit() { scene->visit(nullptr, engine::Mat4::identity(), 0); }

    // From the epoch, so that the milliseconds of its steps, truncated as the
    // level clock does, come out whole.
    engine::ManualClock clock{0.0};
    LevelScene* scene = nullptr;
    engine::RefPtr<LevelScene> held;
    engine::Node* world_ = nullptr;
    engine::Node* target = nullptr;
};

} // namespace level::testing
