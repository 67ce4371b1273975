/*
 * Runs the host program on a level or asset file and judges it from outside, by its exit code, its
 * output, the JSON lines of its trace and its screenshots. viewLevel starts a run, readLines
 * fetches the trace, and linesWith, nodeLine and numberAfter pick lines and values out of it as
 * text, without a JSON parser. The checks therefore depend on the order and spacing of the fields
 * in a line. Traces and level files go to relative paths in the working folder, so they can
 * outlast the test that wrote them.
 */
#include "HostRun.h"

#include "engine/render/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kContent = GAME_CONTENT_DIR;

// The single quotes keep paths with spaces whole. more is added as it stands, so one string can
// carry several options. Each run gets the same clock value, which helps two runs to give equal
// traces.
HostRun viewLevel(const std::string& file, const std::string& more) {
    return runHost("--resources '" + kContent + "' --level '" + file + "' --clock 1800000000 " + more);
}

// A line must contain all the parts, in whatever order they stand in it. The lines found keep
// their order in the trace.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

// The quotes around the key keep "x" from matching inside "scaleX". The 3 skips those two quotes
// and the colon, and strtod then reads up to the first character that is not part of a number. A
// line without the key gives -1e30, far below any coordinate in these levels.
double numberAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? -1e30 : std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

// The part spans the frame, the event and the name with its closing quote, so frame 3 does not
// match 30 and "box" does not match a longer name. The result is empty unless exactly one line
// fits, so a duplicate name counts as not found.
std::string nodeLine(const std::vector<std::string>& lines, int frame, const std::string& name) {
    std::vector<std::string> found =
        linesWith(lines, {"{\"frame\":" + std::to_string(frame) + ",\"event\":\"node\",\"name\":\"" + name + "\""});
    return found.size() == 1 ? found[0] : std::string();
}

TEST(HostLevelViewTest, TheGalleryTracesItsLoadAndEveryLevelNodeAtTheAskedFrames) {
    // Frames count from 0, so 31 of them are needed to reach frame 30.
    HostRun run = viewLevel("Levels/Gallery.lvplist", "--headless --frames 31 --nodes 0 --nodes 30 --trace gallery.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> trace = readLines("gallery.jsonl");
    const std::vector<std::string> loads = linesWith(trace, {"\"event\":\"level\""});
    ASSERT_EQ(loads.size(), 1u);
    // The count is read from the line and put back into the expected text below. That pins the
    // rest of the line exactly while the gallery is free to gain or lose nodes.
    const int nodes = static_cast<int>(numberAfter(loads[0], "nodes"));
    EXPECT_EQ(loads[0], "{\"frame\":0,\"event\":\"level\",\"file\":\"Levels/Gallery.lvplist\",\"loaded\":true,"
                        "\"nodes\":" + std::to_string(nodes) + ",\"messages\":[]}");
    EXPECT_GT(nodes, 50);
    // One line for each node of the load count, at both frames: no node goes untraced, and the
    // total is the same after 30 frames of play.
    EXPECT_EQ(linesWith(trace, {"{\"frame\":0,\"event\":\"node\""}).size(), static_cast<std::size_t>(nodes));
    EXPECT_EQ(linesWith(trace, {"{\"frame\":30,\"event\":\"node\""}).size(), static_cast<std::size_t>(nodes));
    EXPECT_TRUE(linesWith(trace, {"\"frame\":1,"}).empty()) << "nodes only at the asked frames";

    const std::string boxBefore = nodeLine(trace, 0, "box"), boxAfter = nodeLine(trace, 30, "box");
    EXPECT_THAT(boxAfter, HasSubstr("\"uuid\":\"box-uuid\",\"type\":\"LevelSprite\",\"parent\":\"GameWorld\""));
    EXPECT_THAT(boxAfter, HasSubstr("\"body\":\"dynamic\""));
    EXPECT_THAT(boxAfter, HasSubstr("\"awake\":true"));
    EXPECT_LT(numberAfter(boxAfter, "bodyY"), numberAfter(boxBefore, "bodyY")) << "it falls";
    EXPECT_LT(numberAfter(boxAfter, "velocityY"), 0.0);
    // The node follows its body: metres times 32 in the game world, which lies at the scene's origin.
    EXPECT_NEAR(numberAfter(boxAfter, "y"), numberAfter(boxAfter, "bodyY") * 32.0, 0.01);

    EXPECT_THAT(nodeLine(trace, 30, "rock"), HasSubstr("\"body\":\"static\""));
    EXPECT_THAT(nodeLine(trace, 30, "plank"), HasSubstr("\"body\":\"kinematic\""));
    EXPECT_THAT(nodeLine(trace, 30, "rope"), HasSubstr("\"type\":\"LevelRopeJointNode\""));
    EXPECT_THAT(nodeLine(trace, 30, "hip"), HasSubstr("\"animation\":\"walk\""));
    // Turned by its animation alone: it has a running animation but no body field, which shows
    // that the field is left out for nodes without physics.
    const std::string turner = nodeLine(trace, 30, "turner");
    EXPECT_THAT(turner, HasSubstr("\"animation\":\"loop\",\"animationTime\":"));
    EXPECT_THAT(turner, Not(HasSubstr("\"body\"")));
    EXPECT_THAT(nodeLine(trace, 30, "fader"), Not(HasSubstr("\"opacity\":255,")));
}

TEST(HostLevelViewTest, TheGallerysWindPushesItsLeafAndTheCameraGalleryFollowsAndZooms) {
    HostRun gallery = viewLevel("Levels/Gallery.lvplist", "--headless --frames 31 --nodes 0 --nodes 30 --trace wind.jsonl");
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    const std::vector<std::string> wind = readLines("wind.jsonl");
    EXPECT_GT(numberAfter(nodeLine(wind, 30, "leaf"), "x"), numberAfter(nodeLine(wind, 0, "leaf"), "x") + 20)
        << "the wind blows the leaf to the right";

    {
        // The block closes the stream before the host starts, so the script is completely on disk
        // when it is read.
        std::ofstream input("wheel.input");
        // The scroll is set at 100, between the traced frames 90 and 120. The first of these then
        // shows the camera following at scale 1, and the second shows the zoom.
        input << "100 scroll 0 3 640 360\n";
    }
    HostRun camera = viewLevel("Levels/CameraGallery.lvplist",
                               "--headless --frames 121 --nodes 10 --nodes 90 --nodes 120 --input wheel.input "
                               "--trace camera.jsonl");
    ASSERT_EQ(camera.exitCode, 0) << camera.output;
    const std::vector<std::string> trace = readLines("camera.jsonl");
    EXPECT_LT(numberAfter(nodeLine(trace, 90, "GameWorld"), "x"), numberAfter(nodeLine(trace, 10, "GameWorld"), "x") - 200)
        << "the world scrolls left behind the crate running right";
    EXPECT_EQ(numberAfter(nodeLine(trace, 90, "GameWorld"), "scaleX"), 1.0);
    EXPECT_NE(numberAfter(nodeLine(trace, 120, "GameWorld"), "scaleX"), 1.0) << "the wheel zooms";
}

TEST(HostLevelViewTest, RunsWithTheSameInputsTraceTheSameUnlessLoadTimesAreAskedFor) {
    const std::string run = "--headless --frames 20 --nodes 19 --trace ";
    // The traces are compared line by line in full, so a value taken from real time or left to
    // chance would make them differ. Load times are such a value, which is why they appear on
    // request only.
    ASSERT_EQ(viewLevel("Levels/Gallery.lvplist", run + "first.jsonl").exitCode, 0);
    ASSERT_EQ(viewLevel("Levels/Gallery.lvplist", run + "second.jsonl").exitCode, 0);
    EXPECT_EQ(readLines("first.jsonl"), readLines("second.jsonl"));
    EXPECT_TRUE(linesWith(readLines("first.jsonl"), {"\"ms\":"}).empty());

    ASSERT_EQ(viewLevel("Levels/Gallery.lvplist", run + "timed.jsonl --load-times").exitCode, 0);
    const std::vector<std::string> timed = linesWith(readLines("timed.jsonl"), {"\"event\":\"level\""});
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_THAT(timed[0], HasSubstr("\"messages\":[],\"ms\":"));
    EXPECT_GT(numberAfter(timed[0], "ms"), 0.0);
}

// Each of the first two files lacks one required part, the third is cut off in mid-tag and the
// fourth does not exist. All four must end the same way: exit code 1, the runtime's message, then
// the host's own line with the file name.
TEST(HostLevelViewTest, ALevelThatCannotBeLoadedExitsWithTheRuntimesErrorLineInOutputAndTrace) {
    const std::string design = "<key>designResolution</key><string>{960,640}</string>";
    const std::string devices =
        "<key>devices</key><array><dict><key>size</key><string>{960,640}</string></dict></array>";
    const std::string world =
        "<key>children</key><array><dict><key>nodeType</key><string>LevelGameWorldNode</string></dict></array>";
    const struct {
        const char* file;
        std::string body; // empty: no file at all
        const char* error;
    } cases[] = {
        {"no-devices.lvplist", design + world, "ERROR: Level doesn't contain valid devices."},
        {"no-world.lvplist", design + devices, "ERROR: Level file "},
        {"not-a-plist.lvplist", "<dict", "does not appear to be valid."},
        {"missing.lvplist", "", "doesn't exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A file left by an earlier run would spoil the missing case, which relies on there being
        // none.
        std::filesystem::remove(c.file);
        if (!c.body.empty()) {
            // The broken text is written bare; wrapped in the plist header and closing tags like
            // the others, it would be a different kind of damage.
            const bool whole = c.body != "<dict";
            writeFile(c.file, whole ? "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + c.body + "</dict></plist>"
                                    : c.body);
        }
        HostRun run = viewLevel(c.file, "--headless --frames 2 --trace broken.jsonl");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.output, HasSubstr(c.error));
        EXPECT_THAT(run.output, HasSubstr(std::string("host: cannot load the level ") + c.file));
        // The trace gets its level line even though the load failed. The opening quote after the
        // bracket in the check below means that at least one message was recorded.
        const std::vector<std::string> loads = linesWith(readLines("broken.jsonl"), {"\"event\":\"level\""});
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_THAT(loads[0], HasSubstr("\"loaded\":false,\"nodes\":0,\"messages\":[\""));
        EXPECT_THAT(loads[0], HasSubstr(c.error));
    }
}

TEST(HostLevelViewTest, TheRuntimesWarningsOfALoadThatSucceedsAreOnItsLine) {
    // A valid level whose one asset names a file that is not there. The load still succeeds and
    // counts 2 nodes, the game world and the ghost, so a missing asset costs a warning and not the
    // level.
    writeFile("warned.lvplist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              "<key>designResolution</key><string>{960,640}</string>"
              "<key>devices</key><array><dict><key>size</key><string>{960,640}</string></dict></array>"
              "<key>children</key><array><dict><key>nodeType</key><string>LevelGameWorldNode</string>"
              "<key>children</key><array><dict><key>nodeType</key><string>LevelAsset</string>"
              "<key>name</key><string>ghost</string><key>assetFile</key><string>Missing.lvasset</string>"
              "</dict></array></dict></array></dict></plist>");
    HostRun run = viewLevel("warned.lvplist", "--headless --frames 1 --trace warned.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const char* warning = "WARNING: COULD NOT FIND INFORMATION FOR ASSET ghost.";
    EXPECT_THAT(run.output, HasSubstr(warning)) << "still on the engine's log";
    const std::vector<std::string> loads = linesWith(readLines("warned.jsonl"), {"\"event\":\"level\""});
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_THAT(loads[0], HasSubstr("\"loaded\":true,\"nodes\":2,\"messages\":[\"" + std::string(warning)));
}

TEST(HostLevelViewTest, AnAssetFileIsBuiltByNameInAGeneratedLevel) {
    // A path on disk, a path in the resources, or the bare name of an asset of the content.
    for (const std::string& name : {kContent + "/Levels/GalleryCrate.lvasset", kContent + "/Levels/GalleryCrate.lvasset.plist",
                                   std::string("Levels/GalleryCrate.lvasset"), std::string("GalleryCrate.lvasset"),
                                   std::string("GalleryCrate.lvasset.plist")}) {
        SCOPED_TRACE(name);
        HostRun run = viewLevel(name, "--headless --frames 2 --nodes 1 --trace asset.jsonl");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::string> trace = readLines("asset.jsonl");
        EXPECT_THAT(linesWith(trace, {"\"event\":\"level\""}),
                    ::testing::ElementsAre(HasSubstr("\"file\":\"GalleryCrate.lvasset\",\"loaded\":true,\"nodes\":1,"
                                                     "\"messages\":[]")))
            << "the generated level holds its game world alone and is traced by the asset's name";
        const std::string asset = nodeLine(trace, 1, "GalleryCrate");
        EXPECT_THAT(asset, HasSubstr("\"type\":\"LevelAsset\",\"parent\":\"GameWorld\""));
        // At the centre of the 960 by 640 design area, widened to 1280 by 720.
        EXPECT_NEAR(numberAfter(asset, "x"), 1138 / 2.0, 1.0);
        EXPECT_NEAR(numberAfter(asset, "y"), 320.0, 0.01);
        EXPECT_THAT(nodeLine(trace, 1, "crate"), HasSubstr("\"parent\":\"GalleryCrate\""));
        EXPECT_THAT(nodeLine(trace, 1, "cap"), HasSubstr("\"body\":\"dynamic\""));
    }
    // This ends before any level is loaded, with the host's own message in place of the runtime's.
    HostRun missing = viewLevel("NoSuchAsset.lvasset", "--headless --frames 2");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.output, HasSubstr("host: no asset file NoSuchAsset.lvasset"));
}

TEST(HostLevelViewTest, ThePhysicsShapesAreDrawnOverTheLevel) {
    // Frame 5 is the last of the six. These runs leave out --headless because they have to draw.
    const std::string shots = "--frames 6 --screenshot 5:";
    HostRun plain = viewLevel("Levels/Gallery.lvplist", shots + "plain.png");
    // Looked at before the exit code, so a machine without a surfaceless display skips the test
    // and does not fail it.
    if (plain.output.find("no surfaceless EGL display") != std::string::npos) GTEST_SKIP() << "no EGL here";
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    ASSERT_EQ(viewLevel("Levels/Gallery.lvplist", shots + "shapes.png --physics-shapes").exitCode, 0);

    // The floor is a body on a generic node: nothing of it shows without the shapes.
    const auto pixel = [](const char* file, int x, int y) {
        engine::Image image;
        EXPECT_TRUE(image.initWithImageFile(file));
        // Four bytes per pixel, row after row: in an image 1280 wide, pixel (640, 700) starts at
        // (700 * 1280 + 640) * 4 = 3586560. The fourth byte is left out of the result.
        const uint8_t* p = image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> background = {26, 38, 64};
    const std::vector<int> floorPlain = pixel("plain.png", 640, 700), floorShapes = pixel("shapes.png", 640, 700);
    // Without the shapes the spot must show the bare background, give or take 2 for rounding. With
    // them its green must exceed 38 + 40 = 78, so the difference comes from the option.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(floorPlain[c], background[c], 2) << c;
    EXPECT_GT(floorShapes[1], background[1] + 40) << "the shapes are drawn green over it";
}

} // namespace
