/*
 * Reads a skeleton key frame into a map from bone name to pose, which is then queried one bone at
 * a time.
 */
#include "level/animation/LevelBoneFrame.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"

LevelBoneFrameInfo::LevelBoneFrameInfo(const LevelDictionary& dictionary)
    : position_(dictionary.pointForKey("pos")), rotation_(dictionary.floatForKey("rot")) {}

LevelBoneFrame* LevelBoneFrame::createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    return levelCreate<LevelBoneFrame>(&LevelBoneFrame::initWithDictionary, dictionary, property);
}

bool LevelBoneFrame::initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) {
    if (!LevelFrame::initWithDictionary(dictionary, property)) return false;
    const LevelDictionary* bones = dictionary ? dictionary->dictForKey("bonesInfo") : nullptr;
    // A frame without "bonesInfo" is still valid; it poses no bone.
    if (!bones) return true;
    for (const std::string& name : bones->allKeys()) {
        // An entry that is no dictionary is left out, so its bone looks the same as one the frame
        // never listed.
        if (const LevelDictionary* info = bones->dictForKey(name))
            bones_[name] = std::make_unique<LevelBoneFrameInfo>(*info);
    }
    return true;
}

const LevelBoneFrameInfo* LevelBoneFrame::boneFrameInfoForBoneNamed(const std::string& boneName) const {
    // Uses find so that asking for an unknown bone adds no entry.
    const auto found = bones_.find(boneName);
    return found == bones_.end() ? nullptr : found->second.get();
}
