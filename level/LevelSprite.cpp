/*
 * Makes sprites from a level dictionary, a whole image or a named sheet frame. Each way resolves
 * the image path with the scene's device suffix, sets up the engine sprite and joins the parent
 * only once that has succeeded. Frames go through the engine's shared frame cache, while bodies
 * found in a sheet are stored in the scene. A dictionary sprite takes its body from "nodePhysics";
 * one created by frame name takes it from the sheet.
 */
#include "level/LevelSprite.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelImagePaths.h"
#include "level/LevelScene.h"
#include "level/LevelUtils.h"

#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

std::string deviceSuffixOf(LevelScene* scene) { return scene ? scene->getCurrentDeviceSuffix() : std::string(); }

// Only the last extension is replaced: "ui/hero.v2.png" gives "ui/hero.v2.plist".
std::string sheetPathOf(const std::string& imagePath) {
    const std::size_t dot = imagePath.find_last_of('.');
    return dot == std::string::npos ? imagePath : imagePath.substr(0, dot) + ".plist";
}

} // namespace

LevelSprite* LevelSprite::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelSprite>(&LevelSprite::initWithDictionary, dictionary, parent);
}

LevelSprite* LevelSprite::createWithFile(const std::string& file, const std::string& folder, engine::Node* parent) {
    return levelCreate<LevelSprite>(&LevelSprite::initWithFilename, file, folder, parent);
}

LevelSprite* LevelSprite::createWithSpriteName(const std::string& frameName, const std::string& file,
                                               const std::string& folder, engine::Node* parent) {
    return levelCreate<LevelSprite>(&LevelSprite::initWithSpriteName, frameName, file, folder, parent);
}

void LevelSprite::cacheSpriteFramesInfo(const std::string& imagePath, LevelScene* scene) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(imagePath);
    if (!texture) return;
    const std::string sheet = engine::FileUtils::getInstance()->getStringFromFile(sheetPathOf(imagePath));
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : frames->addSpriteFramesWithFileContent(sheet, texture)) {
        // Without a scene the frames still reach the engine's cache, but their bodies are not
        // kept.
        if (!scene) continue;
        const engine::ValueMap& data = frames->getSpriteFrameByName(name)->getSheetData();
        const auto body = data.find("body");
        // A frame without "body" is passed on as null rather than skipped, so that the scene
        // records the image path and later dictionary sprites need not parse the sheet again.
        scene->setEditorBodyInfoForSpriteName(name, imagePath, body == data.end() ? engine::Value::Null : body->second);
    }
}

bool LevelSprite::initWithFilename(const std::string& file, const std::string& folder, engine::Node* parent) {
    if (!parent) return false;
    const std::string path =
        LevelUtils::getImagePathWithFilename(file, folder, deviceSuffixOf(LevelScene::levelSceneOf(parent)));
    if (!Sprite::initWithFile(path)) return false;
    parent->addChild(this);
    return true;
}

bool LevelSprite::initWithSpriteName(const std::string& frameName, const std::string& file, const std::string& folder,
                                     engine::Node* parent) {
    if (!parent) return false;
    LevelScene* scene = LevelScene::levelSceneOf(parent);
    const std::string path = LevelUtils::getImagePathWithFilename(file, folder, deviceSuffixOf(scene));
    // The sheet must be loaded before the frame can be found by name, and this call also stores
    // the body that is read back below.
    cacheSpriteFramesInfo(path, scene);
    if (!Sprite::initWithSpriteFrameName(frameName)) return false;
    setName(frameName);
    imageFilePath_ = path;
    spriteFrameName_ = frameName;
    parent->addChild(this);
    if (const engine::Value* body = scene ? scene->getEditorBodyInfoForSpriteName(frameName, path) : nullptr)
        loadPhysicsFromValueMap(body->asValueMap(), scene);
    return true;
}

bool LevelSprite::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!dictionary || !parent) return false;
    LevelScene* scene = LevelScene::levelSceneOf(parent);
    imageFilePath_ = spriteImagePath(dictionary->stringForKey("imageFileName"),
                                     dictionary->stringForKey("relativeImagePath"), deviceSuffixOf(scene));
    bool made = false;
    if (!dictionary->hasKey("spriteName")) {
        made = Sprite::initWithFile(imageFilePath_);
    } else {
        // The frame cache outlives a scene but the stored bodies do not. When a second level uses
        // the same sheet, the frame is already cached, yet the new scene has no entry for the
        // image, so the sheet is parsed again to supply its bodies.
        spriteFrameName_ = dictionary->stringForKey("spriteName");
        // Sprites from level data parse each sheet once per scene.
        if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(spriteFrameName_) ||
            (scene && !scene->hasEditorBodyInfoForImageFilePath(imageFilePath_)))
            cacheSpriteFramesInfo(imageFilePath_, scene);
        made = Sprite::initWithSpriteFrameName(spriteFrameName_);
    }
    if (!made) return false;

    // A "size" never changes a sprite's size: scale does.
    const engine::Size imageSize = getContentSize();
    // This may set the content size from the dictionary, hence the copy taken before it and put
    // back after.
    loadGenericInfoFromDictionary(dictionary);
    setContentSize(imageSize);
    parent->addChild(this, getLocalZOrder());
    // Transformation comes before physics, so the sprite is already placed when its body loads.
    loadTransformationInfoFromDictionary(dictionary);
    loadPhysicsFromDictionary(dictionary->dictForKey("nodePhysics"), scene);
    loadChildrenFromDictionary(dictionary);
    createAnimationsFromDictionary(dictionary);
    return true;
}
