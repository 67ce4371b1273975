#include "level/LevelGameWorldNode.h"
#include "level/LevelNode.h"
#include "level/LevelRootLayerNode.h"
#include "level/LevelScene.h"

#include "tests/level/support/LevelFixture.h"

#include <gtest/gtest.h>

namespace {

using level::testing::entry;
using level::testing::LevelFixture;
using level::testing::plist;

const std::string kDevices = "<key>devices</key><array><dict>" + entry("size", "{960,640}") +
                             entry("suffix", "-hd") + "</dict></array>";
const std::string kDesign = entry("designResolution", "{960,640}");

std::string gameWorld(const std::string& inner = "") {
    return "<dict>" + entry("nodeType", "LevelGameWorldNode") + entry("name", "world") +
           inner + "</dict>";
}

class LevelSceneLoadTest : public LevelFixture {};

TEST_F(LevelSceneLoadTest, MinimalHandMadeLevelLoads) {
    writeFile("Levels/minimal.lvplist",
              plist(kDesign + kDevices + "<key>children</key><array>" + gameWorld() + "</array>"));
    LevelScene* scene = LevelScene::createWithContentOfFile("Levels/minimal.lvplist");
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_EQ(printed, "");
    EXPECT_EQ(scene->getName(), "Levels/minimal.lvplist");
    EXPECT_EQ(scene->getDesignResolutionSize(), engine::Size(960, 640));
    EXPECT_EQ(scene->getContentSize(), engine::Size(960, 640));
    EXPECT_EQ(scene->getCurrentDeviceSuffix(), "-hd");
    ASSERT_NE(scene->getGameWorldNode(), nullptr);
    EXPECT_EQ(scene->getGameWorldNode()->getName(), "world");
    EXPECT_FALSE(scene->isLoadingInProgress());
    ASSERT_NE(scene->getBox2dWorld(), nullptr);
    EXPECT_EQ(scene->getGlobalGravity(), engine::Vec2());
}

struct BrokenLevel {
    const char* name;
    std::string document;  // empty: no file at all
    std::string message;
};

TEST_F(LevelSceneLoadTest, EachErrorLineForTheFileThatCausesIt) {
    const std::string world = "<key>children</key><array>" + gameWorld() + "</array>";
    const BrokenLevel cases[] = {
        {"missing", "", "\nERROR: Could not load level file Levels/missing.lvplist. The file located at  doesn't exist.\n"},
        {"invalid", "<plist><dict><key>a", ""},
        {"nodevices", plist(kDesign + world), "\nERROR: Level doesn't contain valid devices.\n"},
        {"emptydevices", plist(kDesign + "<key>devices</key><array/>" + world),
         "\nERROR: Level doesn't contain valid devices.\n"},
        {"textdevices", plist(kDesign + entry("devices", "{960,640}") + world),
         "\nERROR: Level doesn't contain valid devices.\n"},
        {"noworld", plist(kDesign + kDevices),
         "\nERROR: Level file Levels/noworld.lvplist has no game world node (a node of type LevelGameWorldNode).\n"},
    };
    for (const BrokenLevel& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Levels/") + c.name + ".lvplist";
        if (!c.document.empty()) writeFile(path, c.document);
        printed.clear();
        EXPECT_EQ(LevelScene::createWithContentOfFile(path), nullptr);
        std::string expected = c.message;
        if (expected.empty()) {
            expected = "\nERROR: Could not load level file " + path + ". The file located at " +
                       engine::FileUtils::getInstance()->fullPathForFilename(path) +
                       " does not appear to be valid.\n";
        }
        EXPECT_EQ(printed, expected);
    }
}

} // namespace
