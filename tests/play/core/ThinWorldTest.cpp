/*
 * Builds tiny worlds at run time and checks that the scene keeps its middle and top planes going
 * when there is little or nothing to choose a next segment from. segment() makes one level node,
 * writeWorld() wraps a list of them in a game world and stores it where the engine's file lookup
 * finds it. A test then creates a scene from that path, gives it a level entry and moves the
 * planes by direct calls, without running frames. The last test takes the content's own world
 * instead and shortens the level.
 */
#include "PlayFixture.h"

#include "level/LevelUserProperties.h"

#include "engine/data/PropertyList.h"
#include "engine/files/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A null flag leaves userPropertyInfo empty, which makes a plain segment; otherwise the map holds
// that one key set to true. The uuid comes from the name, so names must differ within a world for
// the ids to differ.
engine::Value segment(const std::string& name, const char* subclass, const char* property, const char* flag) {
    engine::ValueMap info;
    if (flag) info[flag] = engine::Value(true);
    return engine::Value(engine::ValueMap{
        {"nodeType", engine::Value("LevelNode")},        {"name", engine::Value(name)},
        {"uuid", engine::Value(name + "-uuid")},         {"generalPosition", engine::Value("{0,0.5}")},
        {"size", engine::Value("{1280,640}")},           {"subclassNodeType", engine::Value(subclass)},
        {"userPropertyName", engine::Value(property)},   {"userPropertyInfo", engine::Value(std::move(info))}});
}

// A world whose planes are too thin to draw replacements from.
class ThinWorldTest : public PlayFixture {
protected:
    // The result is the path relative to the added search path, not the full one. Each call writes
    // the same file name, so a later world replaces an earlier one in the same folder.
    std::string writeWorld(const engine::ValueVector& segments) {
        engine::ValueMap root{
            {"designResolution", engine::Value("{960,640}")},
            {"devices", engine::Value(engine::ValueVector{engine::Value(engine::ValueMap{
                            {"size", engine::Value("{1280,720}")}, {"suffix", engine::Value("")},
                            {"ratio", engine::Value(1.0f)}})})},
            {"children", engine::Value(engine::ValueVector{engine::Value(engine::ValueMap{
                             {"nodeType", engine::Value("LevelGameWorldNode")},
                             {"name", engine::Value("GameWorld")},
                             {"children", engine::Value(segments)}})})}};
        // Found beside the content's own level folder, so that the actors'
        // asset files come from the content.
        std::filesystem::create_directories(folder + "world/Levels");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a scene reads the file.
        std::ofstream(folder + "world/Levels/thin.lvplist") << engine::plist::write(root);
        engine::FileUtils::getInstance()->addSearchPath(folder + "world");
        return "Levels/thin.lvplist";
    }

    // Returns a copy, so a test can change the entry without touching anything else.
    static engine::ValueMap entry() {
        return engine::FileUtils::getInstance()->getValueVectorFromFile("Files/Levels.plist").at(0).asValueMap();
    }
};

// One plain middle segment and one top segment: the draw has nothing to
// pick, so the leaving segment comes round again and the planes go on.
TEST_F(ThinWorldTest, PlanesWithTooFewSegmentsRepeatTheirOwnInsteadOfDrawingForEver) {
    std::string path = writeWorld({segment("first", "GameMiddleLayer", "MiddleLayer", "isFirstLayer"),
                                   segment("plain", "GameMiddleLayer", "MiddleLayer", nullptr),
                                   segment("top", "GameTopLayer", "TopLayer", "isFirstLayer")});
    engine::RefPtr<SubmarineLayer> scene = SubmarineLayer::createSceneWithContentsOfFile(path);
    ASSERT_NE(scene.get(), nullptr);
    scene->setLevel(entry());
    ASSERT_NE(scene->getMiddleSegment(1), nullptr);
    ASSERT_NE(scene->getTopSegment(1), nullptr);
    // Each call moves the planes by more than a segment.
    for (int call = 0; call < 20; ++call) {
        scene->updateMiddleLayer(10.0f);
        scene->updateTopLayer(10.0f);
    }
    // One segment per call is the least that must have been counted; the bound stays open upwards.
    EXPECT_GE(scene->getMiddleSegmentCount(), 20);
    // The plane shows two middle segments at a time. Both slots must still be filled after the
    // repeats, and a segment that comes round again has to be visible again.
    for (int slot : {1, 2}) {
        MiddleLayer* live = scene->getMiddleSegment(slot);
        ASSERT_NE(live, nullptr);
        EXPECT_TRUE(live->getNode()->isVisible());
    }
    EXPECT_TRUE(scene->getTopSegment(1)->isVisible());
}

// A world without the flagged first segment still starts with its plain ones.
TEST_F(ThinWorldTest, AWorldWithoutAFirstSegmentStartsWithItsPlainOnes) {
    std::string path = writeWorld({segment("a", "GameMiddleLayer", "MiddleLayer", nullptr),
                                   segment("b", "GameMiddleLayer", "MiddleLayer", nullptr),
                                   segment("c", "GameMiddleLayer", "MiddleLayer", nullptr)});
    engine::RefPtr<SubmarineLayer> scene = SubmarineLayer::createSceneWithContentsOfFile(path);
    ASSERT_NE(scene.get(), nullptr);
    scene->setLevel(entry());
    ASSERT_NE(scene->getMiddleSegment(1), nullptr);
    ASSERT_NE(scene->getMiddleSegment(2), nullptr);
    // Two slots sharing one node would leave a gap, since a node has only one position.
    EXPECT_NE(scene->getMiddleSegment(1), scene->getMiddleSegment(2));
    EXPECT_EQ(scene->getTopSegment(1), nullptr) << "no top plane at all";
    scene->updateMiddleLayer(10.0f);
    // There is no top segment to move here; the call only has to get through.
    scene->updateTopLayer(10.0f);
    EXPECT_EQ(scene->getMiddleSegmentCount(), 1);
}

// An endless level shorter than one block plays that one block.
TEST_F(ThinWorldTest, AnEndlessLevelShorterThanABlockPlaysOneBlock) {
    // The scene opened here is not the one under test, which is created separately below.
    ASSERT_NE(open(0), nullptr);
    engine::ValueMap shortLevel = entry();
    shortLevel["Distance"] = engine::Value(20.0f);
    engine::RefPtr<SubmarineLayer> scene = SubmarineLayer::createSceneWithContentsOfFile("Levels/submarine.lvplist");
    scene->setLevel(shortLevel);
    scene->setEndless(true);
    for (int call = 0; call < 5; ++call) {
        scene->updateMiddleLayer(1.0f);
        // A distance of 20 does not fill a single block, so the index must stay at 0 through all
        // five calls.
        EXPECT_EQ(scene->getEndlessBlock(), 0);
        // The timeline may pass the 20 of the entry, but it must not keep growing from call to
        // call.
        EXPECT_LE(scene->getTimelineDistance(), 50.0f + 5.0f);
    }
}

} // namespace
