#pragma once

#include "engine/base/RefPtr.h"
#include "engine/data/Value.h"

#include <map>
#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// The frames of one sheet property list ("frames" + "metadata", formats 0 to
// 3), by name, aliases included. The frame cache keeps them process-wide;
// a skeleton keeps its own, so that its region names meet no other sheet's.
using SpriteFrameMap = std::map<std::string, RefPtr<SpriteFrame>>;

// Reads a sheet file; false, with a log line, when it is not found.
bool readSpriteSheet(const std::string& plist, ValueMap& sheet);

// The texture a sheet names in metadata/textureFileName (relative to the
// sheet, else as written), or the sheet's own path with ".png".
std::string spriteSheetTexturePath(const std::string& plist, const ValueMap& sheet);

// The frames of a read sheet over its texture, added to `frames`. Sheets are
// in pixels, frames in points. A frame without size is skipped with a log
// line; an unsupported format adds nothing and gives false.
bool spriteFramesOfSheet(const ValueMap& sheet, Texture2D* texture, SpriteFrameMap& frames);

// A whole sheet file with its texture loaded through the texture cache:
// false, with a log line, when the sheet, its texture or its format cannot
// be used.
bool loadSpriteSheet(const std::string& plist, SpriteFrameMap& frames);

} // namespace engine
