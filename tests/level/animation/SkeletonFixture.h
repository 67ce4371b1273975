/*
 * Writes a three-colour sprite sheet to disk and builds the sprite dictionaries that use it, for
 * animation tests that draw. The base fixture prepares the view and the folder first, then the
 * image and its plist are written, and only after that may a test load a level with these sprites.
 * Each frame is one plain colour, so a single pixel tells which frame was drawn.
 */
#pragma once

#include "level/LevelSprite.h"
#include "tests/level/animation/AnimationFixture.h"
#include "tests/level/drawn/DrawnLevelFixture.h"

#include <filesystem>
#include <string>

namespace level::testing {

inline const engine::Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// A sprite of the sheet named and uuid'd `name`, at a design fraction.
inline std::string sprite(const std::string& name, const std::string& frame, const std::string& position,
                          const std::string& keys = "") {
    // The name doubles as the uuid, so two sprites of one level need different names.
    return nodeDict("LevelSprite", entry("name", name) + entry("uuid", name) + entry("imageFileName", "sheet.png") +
                                   entry("relativeImagePath", "/Users/me/project/Levels/") + entry("spriteName", frame) +
                                   entry("generalPosition", position) + keys);
}

// Levels drawn on a 256 by 256 frame whose sprites come from one sheet of
// three 8 by 16 frames: "red.png", "green.png" and "blue.png".
class SkeletonFixture : public DrawnLevelFixture {
protected:
    void SetUp() override {
        DrawnLevelFixture::SetUp();
        // A skip in the base SetUp does not end this one, and without the return files would be
        // written before the base has set up its folder.
        if (IsSkipped()) return;
        std::filesystem::create_directories("Spritesheets");
        // Columns 0 to 7 are red, 8 to 15 green and 16 to 23 blue, which must match the x offsets
        // given to sheetFrame below.
        engine::testing::writePng("Spritesheets/sheet.png", 24, 16,
                                  [](int x, int) { return x < 8 ? kRed : x < 16 ? kGreen : kBlue; });
        writeFile("Spritesheets/sheet.plist",
                  plist("<key>frames</key><dict>" + sheetFrame("red.png", 0) + sheetFrame("green.png", 8) +
                        sheetFrame("blue.png", 16) +
                        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"));
    }

    // Gives null both when no node has the name and when the node is not a T. The scene itself
    // must not be null.
    template <class T>
    static T* named(LevelScene* scene, const std::string& name) {
        return dynamic_cast<T*>(static_cast<LevelNodeProtocol*>(scene)->getChildNodeWithName(name));
    }

private:
    static std::string sheetFrame(const std::string& name, int x) {
        return "<key>" + name + "</key><dict>" + entry("frame", "{{" + std::to_string(x) + ",0},{8,16}}") + "</dict>";
    }
};

} // namespace level::testing
