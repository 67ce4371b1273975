#pragma once

#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"

#include "engine/files/FileUtils.h"
#include "tests/engine/render/GLTestFixture.h"
#include "tests/level/support/LevelFixture.h"

#include <filesystem>
#include <string>

namespace level::testing {

// A level of the frame's size (256 by 256 design points, one per pixel, no
// design offset) whose game world holds the given node dictionaries.
inline std::string drawnLevelDocument(const std::string& worldChildren, const std::string& suffix = "") {
    return plist(entry("designResolution", "{256,256}") + "<key>devices</key><array><dict>" +
                 entry("size", "{256,256}") + entry("suffix", suffix) + "</dict></array><key>children</key><array>" +
                 nodeDict("LevelGameWorldNode", entry("name", "world") + "<key>children</key><array>" + worldChildren +
                                                "</array>") +
                 "</array>");
}

// Headless GL with a 256 by 256 screen and design space, level messages
// captured, files in the case's own folder.
class DrawnLevelFixture : public engine::testing::GLTestFixture, protected LevelFiles {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) return;
        makeView(kSize, kSize, engine::Size(kSize, kSize));
        startLevelFiles();
    }
    void TearDown() override {
        stopLevelFiles();
        GLTestFixture::TearDown();
    }

    // Loads the level written from the world's children; fails the test when it does not load.
    LevelScene* loadLevel(const std::string& worldChildren, const std::string& suffix = "") {
        writeFile("Levels/drawn.lvplist", drawnLevelDocument(worldChildren, suffix));
        LevelScene* scene = LevelScene::createWithContentOfFile("Levels/drawn.lvplist");
        EXPECT_NE(scene, nullptr) << printed;
        return scene;
    }

    // A node dictionary built in code, as a kind's loader gets it.
    static LevelDictionary* dictionary(const std::string& type, const std::string& body) {
        return LevelDictionary::createWithDocument(plist(entry("nodeType", type) + body));
    }
};

} // namespace level::testing
