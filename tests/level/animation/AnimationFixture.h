#pragma once

#include "level/LevelCreation.h"
#include "level/LevelNode.h"
#include "level/LevelScene.h"
#include "level/animation/LevelAnimation.h"
#include "tests/level/support/LevelFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace level::testing {

// "<key>k</key><dict>body</dict>" and "<key>k</key><array>body</array>".
inline std::string dictEntry(const std::string& key, const std::string& body) {
    return "<key>" + key + "</key><dict>" + body + "</dict>";
}
inline std::string arrayEntry(const std::string& key, const std::string& body) {
    return "<key>" + key + "</key><array>" + body + "</array>";
}

// One key frame: its index and its kind's values ("positions" and the like:
// uuid to value text).
inline std::string keyFrame(int index, const std::string& valuesKey, const std::string& values) {
    return "<dict>" + entry("frameIndex", std::to_string(index)) + dictEntry(valuesKey, values) + "</dict>";
}

// A property dictionary of the type with its frames and subproperties.
inline std::string property(const std::string& type, const std::string& frames, const std::string& subproperties = "") {
    return entry("type", type) + arrayEntry("Frames", frames) +
           (subproperties.empty() ? std::string() : dictEntry("subproperties", subproperties));
}

struct TimelineKeys {
    // An empty frame rate leaves "fps" out.
    TimelineKeys(std::string timelineName, std::string framesPerSecond, float frames, int passes, bool isActive)
        : name(std::move(timelineName)), fps(std::move(framesPerSecond)), totalFrames(frames), repetitions(passes),
          active(isActive) {}
    std::string name;
    std::string fps;
    float totalFrames;
    int repetitions;
    bool active;
};

// One "animations" element; the properties are property() bodies.
inline std::string animationDict(const TimelineKeys& keys, const std::vector<std::string>& properties) {
    std::string body;
    // Keys that sort in list order.
    for (std::size_t i = 0; i < properties.size(); ++i)
        body += dictEntry(std::string("p") + static_cast<char>('a' + i), properties[i]);
    return "<dict>" + entry("name", keys.name) + (keys.fps.empty() ? std::string() : entry("fps", keys.fps)) +
           entry("totalFrames", std::to_string(keys.totalFrames)) +
           entry("repetitions", std::to_string(keys.repetitions)) + entry("active", keys.active ? "1" : "0") +
           dictEntry("properties", body) + "</dict>";
}

// The level scene with its animation hooks counted.
class HookCountingScene : public LevelScene {
public:
    void didFinishedPlayingAnimation(LevelAnimation* animation) override { finished.push_back(animation); }
    void didFinishedRepetitionOnAnimation(LevelAnimation* animation) override { repeated.push_back(animation); }

    std::vector<LevelAnimation*> finished;
    std::vector<LevelAnimation*> repeated;
};

// Levels of one 960x640 device and design resolution whose game world holds
// the given nodes; the scene counts the animation hooks.
class AnimationFixture : public LevelFixture {
protected:
    HookCountingScene* loadWorld(const std::string& worldChildren) {
        writeFile("Levels/animated.lvplist",
                  levelDocument(nodeDict("LevelGameWorldNode", entry("name", "world"), worldChildren)));
        HookCountingScene* scene =
            levelCreate<HookCountingScene>(&LevelScene::initWithContentOfFile, std::string("Levels/animated.lvplist"));
        EXPECT_NE(scene, nullptr) << printed;
        return scene;
    }

    // A plain level node of that name and uuid with its animations and children.
    static std::string animatedNode(const std::string& name, const std::string& animations,
                                    const std::string& keys = "", const std::string& children = "") {
        return nodeDict("LevelNode",
                        entry("name", name) + entry("uuid", name) + entry("size", "{100,50}") + keys +
                            (animations.empty() ? std::string() : arrayEntry("animations", animations)),
                        children);
    }

    template <class T = LevelNode>
    static T* named(LevelScene* scene, const std::string& name) {
        return dynamic_cast<T*>(static_cast<LevelNodeProtocol*>(scene)->getChildNodeWithName(name));
    }
};

} // namespace level::testing
