#pragma once

#include "level/animation/LevelFrame.h"

#include "engine/base/Geometry.h"

#include <map>
#include <memory>
#include <string>

// One bone's pose in a bone key frame: "pos" (file axes, y down) and "rot"
// (degrees).
class LevelBoneFrameInfo {
public:
    explicit LevelBoneFrameInfo(const LevelDictionary& dictionary);
    virtual ~LevelBoneFrameInfo() = default;

    engine::Vec2 position() const { return position_; }
    float rotation() const { return rotation_; }

private:
    engine::Vec2 position_;
    float rotation_ = 0.0f;
};

// A key frame of a skeleton: the pose of each bone by bone name ("bonesInfo");
// the root bone's entry is named kRootBoneName.
class LevelBoneFrame : public LevelFrame {
public:
    static constexpr const char* kRootBoneName = "__rootBone__";

    static LevelBoneFrame* createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);
    bool initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) override;
    // Null for a bone the frame does not pose.
    const LevelBoneFrameInfo* boneFrameInfoForBoneNamed(const std::string& boneName) const;

private:
    std::map<std::string, std::unique_ptr<LevelBoneFrameInfo>> bones_;
};
