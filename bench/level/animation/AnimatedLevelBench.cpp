// One frame (update and visit, no drawing) of a generated level of 50
// animated nodes: 45 plain nodes that loop through position, rotation, scale
// and opacity key frames, and 5 skeletons whose root bones pose three child
// bones, each moving a connected node of the skeleton's container.

#include "level/LevelScene.h"

#include "bench/level/support/LevelBenchDirector.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes a level as property-list text, loads it as a scene and times the director's main loop on
// it. Small helpers join strings into entries, entries into key frames and timelines, and
// timelines into nodes, which levelDocument gathers under one world. AnimatedLevelContent has to
// write that file and set the resource root before a scene can be created. Key frames, bones and
// skin nodes are tied together by equal name strings, so a naming scheme changed in one helper
// must change in the others.
constexpr int kPlainNodes = 45;
constexpr int kSkeletons = 5;
constexpr int kChildBones = 3;
const char* const kLevel = "Levels/animated.lvplist";

// Built by appending: GCC 12 at -O3 warns falsely on a literal plus a
// temporary string.
std::string keyed(const std::string& key, const char* kind, const std::string& body) {
    // Key and body go in as they are, which lets a body hold further elements; nothing is escaped,
    // so plain values must contain no ampersand or angle bracket.
    std::string text = "<key>";
    text.append(key).append("</key><").append(kind).append(">").append(body);
    return text.append("</").append(kind).append(">");
}

std::string entry(const std::string& key, const std::string& value) { return keyed(key, "string", value); }
std::string dictEntry(const std::string& key, const std::string& body) { return keyed(key, "dict", body); }
std::string arrayEntry(const std::string& key, const std::string& body) { return keyed(key, "array", body); }

std::string number(int value) { return std::to_string(value); }

std::string numbered(const char* prefix, int value) { return std::string(prefix).append(number(value)); }

std::string point(double x, double y) {
    std::string text = "{";
    text += std::to_string(x);
    text += ",";
    text += std::to_string(y);
    return text + "}";
}

std::string keyFrame(int index, const std::string& valuesKey, const std::string& values) {
    return "<dict>" + entry("frameIndex", number(index)) + dictEntry(valuesKey, values) + "</dict>";
}

std::string property(const std::string& type, const std::string& frames) {
    return entry("type", type) + arrayEntry("Frames", frames);
}

// A looping two-second timeline at 30 fps, active from the start.
std::string animation(const std::string& properties) {
    // totalFrames agrees with the last key frame, index 60 in both plainNode and skeleton; change
    // them together.
    return arrayEntry("animations", "<dict>" + entry("name", "loop") + entry("fps", "30") +
                                        entry("totalFrames", "60") + entry("repetitions", "0") +
                                        entry("active", "1") + dictEntry("properties", properties) + "</dict>");
}

std::string plainNode(int i) {
    const std::string uuid = numbered("n", i);
    // With 45 nodes x does not wrap and runs from 0 to 880, while y starts again after 40: node 42
    // gets x 20 * 42 = 840 and y 14 * 2 = 28.
    const int x = 20 * (i % 45), y = 14 * (i % 40);
    // Position alone ends where it began, after passing y 300 at frame 30. The other three end on
    // different values, so their loops do not close, and the rotation pair 350 and 10 lies across
    // the full turn.
    const std::string properties =
        dictEntry("position", property("LevelPositionProperty",
                                       keyFrame(0, "positions", entry(uuid, point(x, y))) +
                                           keyFrame(30, "positions", entry(uuid, point(x, 300))) +
                                           keyFrame(60, "positions", entry(uuid, point(x, y))))) +
        dictEntry("rotation", property("LevelRotationProperty", keyFrame(0, "rotations", entry(uuid, "350")) +
                                                                    keyFrame(60, "rotations", entry(uuid, "10")))) +
        dictEntry("scale", property("LevelScaleProperty", keyFrame(0, "scales", entry(uuid, "{1,1}")) +
                                                              keyFrame(60, "scales", entry(uuid, "{2,0.5}")))) +
        dictEntry("opacity", property("LevelOpacityProperty", keyFrame(0, "opacities", entry(uuid, "255")) +
                                                                  keyFrame(60, "opacities", entry(uuid, "0"))));
    return "<dict>" + entry("nodeType", "LevelNode") + entry("name", uuid) + entry("uuid", uuid) +
           entry("size", "{32,32}") + entry("generalPosition", "{0.5,0.5}") + animation(properties) + "</dict>";
}

// Gives the pose of a whole skeleton at one key frame. For skeleton 2 and rotation 90 the root is
// at x 150 * 2 + 60 = 360 and turned by 90, and each child by 90 / 2 = 45, an integer division.
std::string bonesInfo(int skeleton, int rotation) {
    std::string bones = dictEntry("__rootBone__", entry("pos", point(150 * skeleton + 60, 320)) +
                                                      entry("rot", number(rotation)));
    // These keys must equal the bone names built in skeleton(), such as s2b1 for the second child
    // of skeleton 2; the root stands under a fixed key instead of its own name.
    for (int b = 0; b < kChildBones; ++b)
        bones += dictEntry(numbered("s", skeleton).append(numbered("b", b)),
                           entry("pos", point(20 * (b + 1), 0)) + entry("rot", number(rotation / 2)));
    return dictEntry("bonesInfo", bones);
}

// Builds eight nodes: the root bone, three child bones, a container and its three skin nodes. One
// loop makes each bone together with the node it moves, so both get the same index and
// generalPosition.
std::string skeleton(int s) {
    const std::string prefix = numbered("s", s);
    std::string children;
    std::string skin;
    for (int b = 0; b < kChildBones; ++b) {
        const std::string bone = prefix + numbered("b", b);
        // The connection refers to its target by name, so the node added to skin below must be
        // called exactly bone + "skin".
        children += "<dict>" + entry("nodeType", "LevelBone") + entry("name", bone) + entry("uuid", bone) +
                    entry("generalPosition", point(0.02 * (b + 1), 0)) +
                    arrayEntry("connections", "<dict>" + entry("nodeName", bone + "skin") + "</dict>") + "</dict>";
        skin += "<dict>" + entry("nodeType", "LevelNode") + entry("name", bone + "skin") + entry("size", "{16,8}") +
                entry("generalPosition", point(0.02 * (b + 1), 0)) + "</dict>";
    }
    children += "<dict>" + entry("nodeType", "LevelBoneNodes") + entry("name", prefix + "skin") +
                arrayEntry("children", skin) + "</dict>";
    const std::string frames = "<dict>" + entry("frameIndex", "0") + bonesInfo(s, 0) + "</dict><dict>" +
                               entry("frameIndex", "60") + bonesInfo(s, 90) + "</dict>";
    return "<dict>" + entry("nodeType", "LevelBone") + entry("name", prefix) + entry("uuid", prefix) +
           entry("generalPosition", "{0.5,0.5}") +
           animation(dictEntry("bones", property("LevelRootBoneProperty", frames))) +
           arrayEntry("children", children) + "</dict>";
}

std::string levelDocument() {
    std::string nodes;
    // 45 plain nodes and five skeletons of eight nodes put 85 nodes under the world, with 50
    // timelines among them.
    for (int i = 0; i < kPlainNodes; ++i) nodes += plainNode(i);
    for (int s = 0; s < kSkeletons; ++s) nodes += skeleton(s);
    return "<plist version=\"1.0\"><dict>" + entry("designResolution", "{960,640}") +
           "<key>devices</key><array><dict>" + entry("size", "{960,640}") + entry("suffix", "") +
           "</dict></array><key>children</key><array><dict>" + entry("nodeType", "LevelGameWorldNode") +
           entry("name", "world") + arrayEntry("children", nodes) + "</dict></array></dict></plist>";
}

// The generated level in a folder of its own, the resource root of a
// director with a 960 by 640 view.
class AnimatedLevelContent {
public:
    AnimatedLevelContent() {
        // An array rather than a pointer to the literal, because mkdtemp writes the generated name
        // over the X characters.
        char folder[] = "/tmp/level-animation-bench-XXXXXX";
        root_ = mkdtemp(folder) ? folder : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(root_ + "/Levels");
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before a scene is read from it.
        std::ofstream(std::filesystem::path(root_) / kLevel) << levelDocument();
        level::bench::resetDirectorWith960By640View();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(root_);
    }
    ~AnimatedLevelContent() { std::filesystem::remove_all(root_); }

private:
    std::string root_;
};

void BM_FrameOf50AnimatedNodes(benchmark::State& state) {
    // Google Benchmark may call this function several times while it looks for an iteration count;
    // the static writes the level only on the first call.
    static AnimatedLevelContent content;
    LevelScene* scene = LevelScene::createWithContentOfFile(kLevel);
    if (!scene) {
        state.SkipWithError("the generated level did not load");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    // One frame ahead of the timed loop keeps first-frame work out of the result. At 1/60 s a
    // step, 120 iterations play the two-second timeline once.
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    engine::Director::reset();
    engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_FrameOf50AnimatedNodes)->Unit(benchmark::kMicrosecond);

} // namespace
