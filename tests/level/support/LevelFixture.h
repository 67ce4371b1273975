#pragma once

#include "level/LevelMessages.h"
#include "level/LevelScene.h"

#include "engine/files/FileUtils.h"
#include "tests/engine/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace level::testing {

// A property list document around the given dictionary body.
inline std::string plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody +
           "</dict></plist>\n";
}

// One key with a text value.
inline std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

// A node dictionary of the type, with further keys and children.
inline std::string nodeDict(const std::string& nodeType, const std::string& keys = "",
                            const std::string& children = "") {
    return "<dict>" + entry("nodeType", nodeType) + keys +
           (children.empty() ? std::string() : "<key>children</key><array>" + children + "</array>") + "</dict>";
}

// One 960x640 device, the 960x640 design resolution, the given top-level
// keys and children.
inline std::string levelDocument(const std::string& children, const std::string& keys = "") {
    return plist(entry("designResolution", "{960,640}") + "<key>devices</key><array><dict>" +
                 entry("size", "{960,640}") + entry("suffix", "") + "</dict></array>" + keys +
                 "<key>children</key><array>" + children + "</array>");
}

// What every level fixture does beside its engine: files found in the case's
// own folder and level messages captured.
class LevelFiles {
protected:
    void startLevelFiles() {
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::filesystem::current_path().string());
        setLevelMessageSink([this](LevelMessageChannel channel, const std::string& text) {
            (channel == LevelMessageChannel::StandardOutput ? printed : logged) += text;
        });
    }
    static void stopLevelFiles() { setLevelMessageSink({}); }

    // Writes the file (folders made as needed) and forgets earlier lookups.
    static void writeFile(const std::string& path, const std::string& text) {
        const std::filesystem::path file(path);
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // What the runtime printed on standard output and wrote to the log.
    std::string printed;
    std::string logged;
};

// A fresh engine with a 960x640 screen under the game's screen-fit rule,
// level messages captured, and files written into the case's own folder.
class LevelFixture : public engine::testing::EngineFixture, protected LevelFiles {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setScreen(960, 640);
        startLevelFiles();
    }
    void TearDown() override {
        stopLevelFiles();
        EngineFixture::TearDown();
    }

    void setScreen(float width, float height) { makeView(width, height, engine::Size(960, 640)); }

    // Writes the level file and loads it (null when it does not load).
    LevelScene* loadLevel(const std::string& path, const std::string& document) {
        writeFile(path, document);
        return LevelScene::createWithContentOfFile(path);
    }
};

} // namespace level::testing
