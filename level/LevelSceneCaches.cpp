/*
 * Backs two per-scene stores: asset dictionaries read from disk on first request, and the editor's
 * body descriptions filed by image path and then by frame name. Sprites fill the second while a
 * sheet is parsed and query it later, so an image path with no frames under it still carries
 * meaning.
 */
#include "level/LevelScene.h"

#include "level/LevelDictionary.h"
#include "level/LevelUtils.h"

#include "engine/data/Dictionary.h"
#include "engine/files/FileUtils.h"

// The scene's name serves as the level's path here, so it must be set before the first request.
// Three requests for one readable asset count 3 lookups and 2 hits.
LevelDictionary* LevelScene::assetInfoForFile(const std::string& assetFile) {
    if (!assetInfoCache_) assetInfoCache_ = engine::Dictionary::create();
    ++assetCacheLookups_;
    if (auto* cached = dynamic_cast<LevelDictionary*>(assetInfoCache_->objectForKey(assetFile))) {
        ++assetCacheHits_;
        return cached;
    }
    const std::string path = LevelUtils::removeLastPathComponent(getName()) + assetFile + ".plist";
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    LevelDictionary* info = LevelDictionary::createWithContentsOfFile(fullPath);
    if (info) assetInfoCache_->setObject(info, assetFile);
    return info;
}

bool LevelScene::hasEditorBodyInfoForImageFilePath(const std::string& imagePath) const {
    return editorBodyInfo_.count(imagePath) > 0;
}

const engine::Value* LevelScene::getEditorBodyInfoForSpriteName(const std::string& frameName,
                                                                const std::string& imagePath) const {
    const auto sheet = editorBodyInfo_.find(imagePath);
    if (sheet == editorBodyInfo_.end()) return nullptr;
    const auto frame = sheet->second.find(frameName);
    return frame == sheet->second.end() ? nullptr : frame->second.get();
}

void LevelScene::setEditorBodyInfoForSpriteName(const std::string& frameName, const std::string& imagePath,
                                                const engine::Value& body) {
    // Indexing creates the image's entry even for a null body, which lets
    // hasEditorBodyInfoForImageFilePath tell a parsed sheet without bodies from one not yet
    // parsed.
    auto& frames = editorBodyInfo_[imagePath];
    if (!body.isNull() && frames.count(frameName) == 0) frames.emplace(frameName, std::make_unique<engine::Value>(body));
}
