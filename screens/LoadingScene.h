#pragma once

#include "engine/base/Geometry.h"
#include "engine/sprites/LayerColor.h"

#include <string>
#include <vector>

namespace engine {
class ProgressTimer;
class Scene;
class Texture2D;
} // namespace engine

// The loading screen of a level: a fish over a progress ring while the
// level's sprite sheets load into the texture cache off the engine thread
// and its sounds preload; once every image request has been reported it
// starts the level's audio and has the game manager open the play scene.
// No buttons, no touches: completion is the only way out.
class LoadingScene : public engine::LayerColor {
public:
    // Seconds between entering the scene and issuing the requests.
    static constexpr float kLoadDelay = 0.5f;
    // Images decoded ahead that each frame of the wait uploads.
    static constexpr std::size_t kUploadsPerFrame = 2;
    // The first level of the crashed-ship stage.
    static constexpr int kFirstCrashedShipLevel = 4;
    static constexpr const char* kSheetsFile = "Files/Spritesheets.plist";
    static constexpr const char* kLevelsFile = "Files/Levels.plist";

    static engine::Scene* scene(int levelIndex);
    static LoadingScene* create(int levelIndex);
    virtual bool init(int levelIndex);
    using LayerColor::init;

    // Appends the sheets this level's enemies, the selected car and driver
    // and the end-of-level marker need.
    void loadSpriteSheetsFromLevel(int levelIndex);
    void loadFile();
    void textureImageLoaded(engine::Texture2D* texture);
    void asyncLoadCompleted();

    int getLevelIndex() const { return levelIndex_; }
    int getLoadedCount() const { return loadedCount_; }
    const std::vector<std::string>& getSheetList() const { return sheetList_; }
    engine::ProgressTimer* getProgressRing() const { return progressRing_; }

    // Uploads sheets decoded ahead while the screen waits.
    void update(float dt) override;

    LoadingScene();

private:
    void addRingAndFish();
    void prefetchRunImages() const;

    int levelIndex_ = 0;
    int loadedCount_ = 0;
    engine::ProgressTimer* progressRing_ = nullptr;
    std::vector<std::string> sheetList_;
    engine::Size visibleSize_;
    bool completed_ = false;
};
