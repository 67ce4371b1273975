/*
 * Turns sheet property lists into named sprite frames and keeps them until they are removed. The
 * ways to load a sheet differ in where its texture comes from; they meet in addFrames, which reads
 * the entries by the sheet's format, converts them from pixels to points and files the frames by
 * name. One map leads from name to frame. A second leads from sheet file to the names it brought,
 * which keeps a file from being loaded twice and lets its frames be removed together.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/data/Value.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Null until the first getInstance and again after destroyInstance; the next getInstance then
// starts an empty cache.
SpriteFrameCache* instance = nullptr;

// The numbers of a sheet's "{{x,y},{w,h}}" or "{x,y}" text, in order.
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        // A number may begin with a digit, a sign or a point; braces, commas and spaces are
        // stepped over. "{{2,4},{30,40}}" gives 2, 4, 30, 40.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or point is no number and leaves end at p; without this step the loop
            // would never move on.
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
    // Any count but four gives a default Rect, not a partly filled one.
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pointOf(const Value& value) {
    std::vector<float> n = numbersOf(value.asString());
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeOf(const Value& value) {
    Vec2 p = pointOf(value);
    return Size(p.x, p.y);
}

const Value& entry(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    // A missing key answers Value::Null, so optional keys can be read without a test at each use.
    return it == map.end() ? Value::Null : it->second;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// False, with a log line, when the sheet file is not found.
bool readSheet(const std::string& plist, ValueMap& sheet) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("SpriteFrameCache: sheet \"%s\" not found", plist.c_str());
        return false;
    }
    sheet = files->getValueMapFromFile(fullPath);
    return true;
}

std::string withPngExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "v1.2/hero" becomes "v1.2/hero.png", while
    // "ui/hero.plist" becomes "ui/hero.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A recorded sheet is neither read again nor its texture asked for. Paths are compared as
    // written, so two spellings of one file count as two sheets.
    if (isSpriteFramesWithFileLoaded(plist)) return;
    ValueMap sheet;
    if (!readSheet(plist, sheet)) return;
    std::string texturePath;
    const std::string named = entry(entry(sheet, "metadata").asValueMap(), "textureFileName").asString();
    if (!named.empty()) {
        texturePath = folderOf(plist) + named;
        // The folder of the sheet comes first; when no such file is there, the name is used as the
        // sheet wrote it.
        if (!FileUtils::getInstance()->isFileExist(texturePath)) texturePath = named;
    } else {
        texturePath = withPngExtension(plist);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" names a texture that cannot be loaded: \"%s\"", plist.c_str(),
            texturePath.c_str());
        return;
    }
    addFrames(sheet, texture, plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    if (!texture) {
        log("SpriteFrameCache: no texture for sheet \"%s\"", plist.c_str());
        return;
    }
    ValueMap sheet;
    if (readSheet(plist, sheet)) addFrames(sheet, texture, plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: texture \"%s\" of sheet \"%s\" cannot be loaded", textureFile.c_str(), plist.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

std::vector<std::string> SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent,
                                                                         Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: no texture for sheet content");
        return {};
    }
    // The empty key keeps these frames out of the sheet records, so removeSpriteFramesFromFile
    // cannot find them. Adding the same content again replaces the frames of those names.
    return addFrames(FileUtils::getInstance()->getValueMapFromData(plistContent.data(), plistContent.size()), texture,
                     "");
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfSheet_.count(plist) != 0;
}

std::vector<std::string> SpriteFrameCache::addFrames(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& sheetKey) {
    std::vector<std::string> added;
    const ValueMap& frames = entry(sheet, "frames").asValueMap();
    const int format = entry(entry(sheet, "metadata").asValueMap(), "format").asInt();
    // Refused before the sheet is recorded, so it does not count as loaded and can be tried again.
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: unsupported sheet format %d", format);
        return added;
    }
    // Sheets are in pixels; frames are in points.
    const float scale = Texture2D::getContentScaleFactor();
    // The lookup makes the record even when no frame follows, so a sheet without usable frames
    // still counts as loaded. The pointer holds through the loop because std::map does not move
    // its elements.
    std::set<std::string>* names = sheetKey.empty() ? nullptr : &framesOfSheet_[sheetKey];
    for (const auto& [name, value] : frames) {
        const ValueMap& f = value.asValueMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (format == 0) {
            rect = Rect(entry(f, "x").asFloat(), entry(f, "y").asFloat(), entry(f, "width").asFloat(),
                        entry(f, "height").asFloat());
            offset = Vec2(entry(f, "offsetX").asFloat(), entry(f, "offsetY").asFloat());
            original = Size(std::abs(entry(f, "originalWidth").asFloat()),
                            std::abs(entry(f, "originalHeight").asFloat()));
        } else if (format == 3) {
            const Size spriteSize = sizeOf(entry(f, "spriteSize"));
            // Only the origin is taken from textureRect; the size of the rect is spriteSize.
            const Vec2 origin = rectOf(entry(f, "textureRect")).origin;
            rect = Rect(origin, spriteSize);
            offset = pointOf(entry(f, "spriteOffset"));
            original = sizeOf(entry(f, "spriteSourceSize"));
            rotated = entry(f, "textureRotated").asBool();
        } else {
            rect = rectOf(entry(f, "frame"));
            offset = pointOf(entry(f, "offset"));
            original = sizeOf(entry(f, "sourceSize"));
            // Formats 1 and 2 share the keys above, but a "rotated" entry counts in format 2 only.
            rotated = format == 2 && entry(f, "rotated").asBool();
        }
        if (rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
            log("SpriteFrameCache: frame \"%s\" has no size; skipped", name.c_str());
            continue;
        }
        // One bad side replaces both: an original of 0 by 64 becomes the rect's size.
        if (original.width <= 0.0f || original.height <= 0.0f) original = rect.size;
        // With a scale of 2, a pixel rect at (20,40) of 60 by 80 becomes one at (10,20) of 30 by
        // 40 points. The result is used without a test because the callers have already turned
        // away a null texture.
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture, Rect(rect.origin / scale, rect.size / scale), rotated, offset / scale, original / scale);
        // The entry is kept as the sheet wrote it, so its measures are still in pixels.
        frame->setSheetData(f);
        std::vector<std::string> namesOfFrame{name};
        if (format == 3) {
            for (const Value& alias : entry(f, "aliases").asValueVector()) namesOfFrame.push_back(alias.asString());
        }
        for (const std::string& n : namesOfFrame) {
            // The name and its aliases share one frame object, so a change made through one shows
            // under the others. A name already in use passes to the new frame.
            frames_[n] = frame;
            if (names) names->insert(n);
            added.push_back(n);
        }
    }
    // Aliases were appended right behind their frame's name, so the list must be sorted to be in
    // name order.
    std::sort(added.begin(), added.end());
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored, and a frame already under the name is replaced. No sheet record is
    // made for it.
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: frame \"%s\" not found", name.c_str());
        return nullptr;
    }
    // The cache keeps its own reference; a caller that needs the frame after its removal must hold
    // one too.
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesOfSheet_.find(plist);
    if (it == framesOfSheet_.end()) return;
    // The record goes last, since this loop reads the names out of it.
    for (const std::string& name : it->second) frames_.erase(name);
    framesOfSheet_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one is the reference that this map entry holds.
        if (it->second->getReferenceCount() == 1) {
            // The name must leave the sheet records before the erase below, which destroys the key
            // that it->first refers to.
            for (auto& [sheet, names] : framesOfSheet_) names.erase(it->first);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesOfSheet_.clear();
}

} // namespace engine
