#include "engine/sprites/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"

#include <vector>

namespace engine {

namespace {

SpriteFrameCache* instance = nullptr;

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
    if (isSpriteFramesWithFileLoaded(plist)) return;
    SpriteFrameMap frames;
    if (loadSpriteSheet(plist, frames)) addFrames(frames, plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    if (!texture) {
        log("SpriteFrameCache: no texture for sheet \"%s\"", plist.c_str());
        return;
    }
    ValueMap sheet;
    SpriteFrameMap frames;
    if (readSpriteSheet(plist, sheet) && spriteFramesOfSheet(sheet, texture, frames)) addFrames(frames, plist);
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
    SpriteFrameMap frames;
    const ValueMap sheet = FileUtils::getInstance()->getValueMapFromData(plistContent.data(), plistContent.size());
    if (!spriteFramesOfSheet(sheet, texture, frames)) return {};
    return addFrames(frames, "");
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfSheet_.count(plist) != 0;
}

std::vector<std::string> SpriteFrameCache::addFrames(const SpriteFrameMap& frames, const std::string& sheetKey) {
    std::vector<std::string> added;
    std::set<std::string>* names = sheetKey.empty() ? nullptr : &framesOfSheet_[sheetKey];
    for (const auto& [name, frame] : frames) {
        frames_[name] = frame;
        if (names) names->insert(name);
        added.push_back(name);
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: frame \"%s\" not found", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesOfSheet_.find(plist);
    if (it == framesOfSheet_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    framesOfSheet_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->getReferenceCount() == 1) {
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
