#pragma once

#include "engine/base/RefPtr.h"
#include "engine/data/Value.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;

// Frames by name, loaded from sheet property lists ("frames" + "metadata",
// formats 0 to 3). Process-wide; engine thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is the one named by metadata/textureFileName (relative to
    // the sheet), else the sheet's path with ".png". A missing sheet, or a
    // sheet whose texture cannot be loaded, logs and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // From the text of a sheet property list; the level runtime reads sheets
    // itself. Answers the names of the frames added (aliases included), in
    // name order, so the caller can read their sheet data without parsing
    // the text again.
    std::vector<std::string> addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Quiet: whether a frame has the name.
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    // Null (with a log line) when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that the sheet file added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::vector<std::string> addFrames(const ValueMap& sheet, Texture2D* texture, const std::string& sheetKey);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> framesOfSheet_;
};

} // namespace engine
