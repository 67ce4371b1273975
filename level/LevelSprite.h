#pragma once

#include "level/LevelPhysicalNode.h"

#include "engine/base/Geometry.h"
#include "engine/sprites/Sprite.h"

#include <string>

class LevelDictionary;

class LevelScene;

// The level runtime's image node: an engine sprite from an image file or
// from a frame of a sprite sheet, with the node protocol, animations and an
// optional body. The level editor's per-frame body descriptions of a sheet
// are cached in the level scene, keyed by image path and frame name.
class LevelSprite : public LevelPhysicalNode<engine::Sprite> {
public:
    static LevelSprite* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    // The file in the folder with the scene's device suffix.
    static LevelSprite* createWithFile(const std::string& file, const std::string& folder, engine::Node* parent);
    // A frame of the sheet whose image is the file in the folder; the sheet
    // is parsed on every call, and the frame's editor body becomes the
    // sprite's body.
    static LevelSprite* createWithSpriteName(const std::string& frameName, const std::string& file,
                                             const std::string& folder, engine::Node* parent);
    // Adds the sheet's frames to the engine's frame cache and its editor
    // bodies to the scene. The sheet is the image path with ".plist" for its
    // extension; nothing happens when the image cannot be loaded.
    static void cacheSpriteFramesInfo(const std::string& imagePath, LevelScene* scene);

    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    virtual bool initWithFilename(const std::string& file, const std::string& folder, engine::Node* parent);
    virtual bool initWithSpriteName(const std::string& frameName, const std::string& file, const std::string& folder,
                                    engine::Node* parent);
    bool isSprite() const override { return true; }

    // Set by the game while a homing rocket has picked this sprite.
    virtual bool wasTargeted() const { return targeted_; }
    virtual void setTarget(bool targeted) { targeted_ = targeted; }
    // Set by the game while its magnet pulls this sprite.
    virtual bool wasMagnetized() const { return magnetized_; }
    virtual void setMagnetize(bool magnetized) { magnetized_ = magnetized; }

    std::string getImageFilePath() const { return imageFilePath_; }
    std::string getSpriteFrameName() const { return spriteFrameName_; }

    LevelSprite() = default;

private:
    std::string imageFilePath_;
    std::string spriteFrameName_;
    bool targeted_ = false;
    bool magnetized_ = false;
};

