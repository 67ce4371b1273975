/*
 * Reads a sheet property list into a map of frames that the caller owns, and keeps no state of its
 * own. loadSpriteSheet runs the whole path: it reads the sheet, works out the texture's path,
 * loads the texture and builds the frames. The three steps can also be called one by one, in that
 * order, by code that gets its texture in another way. Nothing here remembers a sheet, so loading
 * it again builds new frames.
 */
#include "engine/sprites/SpriteSheet.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Sheet text can yield infinities: strtof reads "-inf" as one, and "1e999" overflows to one.
bool isFinite(Vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// A real size: NaN and infinity compare false or unbounded and would reach the GL as such.
bool hasArea(const Size& size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0.0f && size.height > 0.0f;
}

// The numbers of a sheet's "{{x,y},{w,h}}" or "{x,y}" text, in order.
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // strtof takes nothing from a lone '-', so p must be moved by hand or the loop would
            // not end.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

Rect rectOf(const Value& value) {
    std::vector<float> n = numbersOf(value.asString());
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pointOf(const Value& value) {
    std::vector<float> n = numbersOf(value.asString());
    // Both coordinates or neither: "{5}" holds one number and gives a default point, not one with
    // x at 5.
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeOf(const Value& value) {
    Vec2 p = pointOf(value);
    return Size(p.x, p.y);
}

// The answer may refer into the map, so the map must outlive its use.
const Value& entry(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

std::string folderOf(const std::string& path) {
    // The slash stays on, so that a file name can be appended directly.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    // The dot counts as an extension only after the last slash; "pack.v2/boss" gets ".png" added
    // and keeps its folder name.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

} // namespace

bool readSpriteSheet(const std::string& plist, ValueMap& sheet) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("sprite sheet \"%s\" not found", plist.c_str());
        return false;
    }
    sheet = files->getValueMapFromFile(fullPath);
    return true;
}

std::string spriteSheetTexturePath(const std::string& plist, const ValueMap& sheet) {
    const std::string named = entry(entry(sheet, "metadata").asValueMap(), "textureFileName").asString();
    if (named.empty()) return withPngExtension(plist);
    const std::string beside = folderOf(plist) + named;
    // The second choice is the name as written, without a test that it exists; a failure then
    // shows when the texture is loaded.
    return FileUtils::getInstance()->isFileExist(beside) ? beside : named;
}

// The texture must not be null: initWithTexture refuses one, and the frame made below is used
// without a test.
bool spriteFramesOfSheet(const ValueMap& sheet, Texture2D* texture, SpriteFrameMap& frames) {
    const ValueMap& entries = entry(sheet, "frames").asValueMap();
    const int format = entry(entry(sheet, "metadata").asValueMap(), "format").asInt();
    // Tested before the loop, so a refused sheet leaves the caller's map untouched.
    if (format < 0 || format > 3) {
        log("sprite sheet format %d is not supported", format);
        return false;
    }
    // Sheets are in pixels; frames are in points.
    const float scale = Texture2D::getContentScaleFactor();
    for (const auto& [name, value] : entries) {
        const ValueMap& f = value.asValueMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (format == 0) {
            rect = Rect(entry(f, "x").asFloat(), entry(f, "y").asFloat(), entry(f, "width").asFloat(),
                        entry(f, "height").asFloat());
            offset = Vec2(entry(f, "offsetX").asFloat(), entry(f, "offsetY").asFloat());
            original =
                Size(std::abs(entry(f, "originalWidth").asFloat()), std::abs(entry(f, "originalHeight").asFloat()));
        } else if (format == 3) {
            const Size spriteSize = sizeOf(entry(f, "spriteSize"));
            const Vec2 origin = rectOf(entry(f, "textureRect")).origin;
            // The size comes from spriteSize, not from textureRect, which gives only its origin.
            rect = Rect(origin, spriteSize);
            offset = pointOf(entry(f, "spriteOffset"));
            original = sizeOf(entry(f, "spriteSourceSize"));
            rotated = entry(f, "textureRotated").asBool();
        } else {
            rect = rectOf(entry(f, "frame"));
            offset = pointOf(entry(f, "offset"));
            original = sizeOf(entry(f, "sourceSize"));
            // A format 1 entry stays unrotated whatever its "rotated" key says.
            rotated = format == 2 && entry(f, "rotated").asBool();
        }
        if (!hasArea(rect.size)) {
            log("sprite sheet frame \"%s\" has no size; skipped", name.c_str());
            continue;
        }
        // The size has passed its own test by now; origin and offset may be zero or negative, but
        // must be finite.
        if (!isFinite(rect.origin) || !isFinite(offset)) {
            log("sprite sheet frame \"%s\" has a place that is not a number; skipped", name.c_str());
            continue;
        }
        // A missing, negative or infinite original is no reason to skip the frame; the trimmed
        // size stands in for it.
        if (!hasArea(original)) original = rect.size;
        // All measures are divided alike: at a scale of 2 an offset of (3,-5) pixels becomes
        // (1.5,-2.5) points. Width and height are not swapped for a rotated frame, as SpriteFrame
        // keeps the unrotated size.
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(rect.origin / scale, rect.size / scale),
                                                            rotated, offset / scale, original / scale);
        frame->setSheetData(f);
        // Frames already in the map stay unless this sheet brings the same name, which then
        // replaces them.
        frames[name] = frame;
        if (format == 3) {
            // An alias is a further reference to the same frame, not a copy.
            for (const Value& alias : entry(f, "aliases").asValueVector()) frames[alias.asString()] = frame;
        }
    }
    // True means that the format was understood; the map may have gained nothing if the frames
    // were all skipped.
    return true;
}

// The frames are built only after everything else has worked, so on failure the map is as it was.
bool loadSpriteSheet(const std::string& plist, SpriteFrameMap& frames) {
    ValueMap sheet;
    if (!readSpriteSheet(plist, sheet)) return false;
    const std::string texturePath = spriteSheetTexturePath(plist, sheet);
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("sprite sheet \"%s\" names a texture that cannot be loaded: \"%s\"", plist.c_str(), texturePath.c_str());
        return false;
    }
    return spriteFramesOfSheet(sheet, texture, frames);
}

} // namespace engine
