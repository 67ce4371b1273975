#include "screens/LoadingScene.h"

#include "app/CharacterManager.h"
#include "app/GameNavigator.h"
#include "app/LevelManager.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "play/RunImages.h"
#include "play/SubmarineLayer.h"
#include "screens/ScreenScene.h"

#include <cstdio>
#include <utility>

namespace {

const engine::Color3B kRingColour(89, 202, 197);
constexpr const char* kRingImage = "LoadingMenu/loading.png";
constexpr const char* kFishSheet = "Spritesheets/MonsterFish.plist";
constexpr int kFishFrames = 11;
constexpr float kFishFrameTime = 0.06f;
constexpr float kFishScale = 1.2f;
constexpr uint8_t kRingBackgroundOpacity = 50;

// Enemy kinds in request order; Bomb and Rocket share one sheet, handled apart.
const std::pair<const char*, const char*> kEnemySheets[] = {
    {"GreenFish", "Spritesheets/GreenFish.png"},   {"Bluebber", "Spritesheets/Meduza.png"},
    {"CockFish", "Spritesheets/Cock.png"},         {"MonsterFish", "Spritesheets/MonsterFish.png"},
    {"Pirania", "Spritesheets/Pirania.png"},       {"Throne", "Spritesheets/Throne.png"},
    {nullptr, "Spritesheets/AtomicBomb.png"},      {"MotherFish", "Spritesheets/Mother.png"},
    {"TurtleFish", "Spritesheets/Turtle.png"},     {"FrontalFish", "Spritesheets/Frontal.png"},
    {"FlowerFish", "Spritesheets/Flower.png"},     {"ManiacFish", "Spritesheets/Maniac.png"},
    {"SamuraiFish", "Spritesheets/Samurai.png"},   {"OctupusFish", "Spritesheets/Octopus.png"},
    {"AmebaFish", "Spritesheets/Ameba.png"},       {"ZombiFish", "Spritesheets/Zombi.png"},
    {"EyeFish", "Spritesheets/Eye.png"},           {"ElectricFish", "Spritesheets/Electric.png"},
    {"Beetle", "Spritesheets/Beetle.png"},
};

constexpr const char* kFixedSheets[] = {
    "Spritesheets/AirAnim.png",         "Spritesheets/Coin.png",
    "Spritesheets/CrashedBomb.png",     "Spritesheets/ElectricityAnim.png",
    "Spritesheets/ElectricityCrashAnim.png", "Spritesheets/WaterSmoke.png",
    "Spritesheets/AutomaticBullet.png", "Spritesheets/ChickenCar.png",
    "Spritesheets/ElephantCar.png",     "Spritesheets/PropellerCar.png",
    "Spritesheets/Gun.png",             "Spritesheets/Powerups.png",
    "Spritesheets/PreBustAnim.png",     "Spritesheets/ShieldAnim.png",
};

// Body first, bullet second, by CarType.
const std::pair<const char*, const char*> kCarSheets[] = {
    {"Spritesheets/Yellow.png", "Spritesheets/RedBullet.png"},
    {"Spritesheets/GreenCar.png", "Spritesheets/GreenBullet.png"},
    {"Spritesheets/CarrotyCar.png", "Spritesheets/BlueBullet.png"},
};

// By DriverType.
constexpr const char* kDriverSheets[] = {
    "Spritesheets/Sergeant.png", "Spritesheets/Aviator.png", "Spritesheets/RedMan.png", "Spritesheets/Biker.png",
    "Spritesheets/Skipper.png",  "Spritesheets/Muslim.png",  "Spritesheets/Orvik.png",
};

// A level entry without the kind, or with something else than an array
// under "Times", simply spawns none of it.
bool spawnsKind(const engine::ValueMap& level, const char* kind) {
    auto entry = level.find(kind);
    if (entry == level.end()) return false;
    const engine::ValueMap& timeline = entry->second.asValueMap();
    auto times = timeline.find("Times");
    return times != timeline.end() && !times->second.asValueVector().empty();
}

// The level's entry of the level table, read afresh; empty outside it.
engine::ValueMap levelEntry(int levelIndex) {
    engine::ValueVector levels = engine::FileUtils::getInstance()->getValueVectorFromFile(LoadingScene::kLevelsFile);
    return static_cast<unsigned>(levelIndex) < levels.size() ? levels[levelIndex].asValueMap() : engine::ValueMap();
}

bool endsStage(int levelIndex) {
    return levelIndex % LevelManager::kLevelsPerStage == LevelManager::kLevelsPerStage - 1;
}

} // namespace

LoadingScene::LoadingScene() {
    // Frees what the screens already left behind before the level's sheets
    // arrive; the screen being left still holds its own textures.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

engine::Scene* LoadingScene::scene(int levelIndex) { return ScreenScene::createHolding("LoadingScene", create(levelIndex)); }

LoadingScene* LoadingScene::create(int levelIndex) { return engine::createWith(static_cast<bool (LoadingScene::*)(int)>(&LoadingScene::init), levelIndex); }

bool LoadingScene::init(int levelIndex) {
    if (!LayerColor::initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    levelIndex_ = levelIndex;
    loadedCount_ = 0;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();

    engine::ValueMap sheets = engine::FileUtils::getInstance()->getValueMapFromFile(kSheetsFile);
    for (const engine::Value& sheet : sheets[levelIndex >= kFirstCrashedShipLevel ? "CrashedShip" : "Submirine"].asValueVector()) {
        sheetList_.push_back(sheet.asString());
    }
    loadSpriteSheetsFromLevel(levelIndex);
    addRingAndFish();
    prefetchRunImages();
    scheduleUpdate();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLoadDelay), engine::CallFunc::create([this] { loadFile(); })}));
    return true;
}

void LoadingScene::prefetchRunImages() const {
    // The sheets, and the images the run loads by itself, decode off the
    // engine thread while the screen waits, so that their completions and the
    // frame that opens the run only upload.
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const std::string& path : sheetList_) textures->prefetchImage(path);
    const char* world = levelIndex_ >= kFirstCrashedShipLevel ? SubmarineLayer::kCrashedShipWorld
                                                               : SubmarineLayer::kSubmarineWorld;
    for (const std::string& path : runImages(world, levelEntry(levelIndex_))) textures->prefetchImage(path);
}

void LoadingScene::update(float) {
    // A few a frame, so that no frame of the wait, nor the one that opens
    // the run, carries them all.
    engine::TextureCache::getInstance()->uploadPrefetched(kUploadsPerFrame);
}

void LoadingScene::addRingAndFish() {
    const engine::Vec2 centre(visibleSize_.width / 2, visibleSize_.height / 2);
    engine::Sprite* ringBackground = engine::Sprite::create(kRingImage);
    engine::Sprite* ring = engine::Sprite::create(kRingImage);
    if (ringBackground && ring) {
        ringBackground->setPosition(centre);
        ringBackground->setColor(kRingColour);
        ringBackground->setOpacity(kRingBackgroundOpacity);
        addChild(ringBackground);
        ring->setColor(kRingColour);
        progressRing_ = engine::ProgressTimer::create(ring);
        progressRing_->setType(engine::ProgressTimer::Type::RADIAL);
        progressRing_->setPercentage(0);
        const engine::Size& size = ringBackground->getContentSize();
        progressRing_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        ringBackground->addChild(progressRing_);
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kFishSheet);
    engine::RefVector<engine::SpriteFrame> swim;
    for (int number = 1; number <= kFishFrames; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "monster-%.2d", number);
        if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(name)) swim.pushBack(frame);
    }
    engine::Sprite* fish = engine::Sprite::createWithSpriteFrameName("monster-01");
    if (!fish) return;
    fish->setScale(kFishScale);
    fish->setPosition(centre);
    addChild(fish);
    fish->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(swim, kFishFrameTime))));
}

void LoadingScene::loadSpriteSheetsFromLevel(int levelIndex) {
    const engine::ValueMap level = levelEntry(levelIndex);
    for (const auto& [kind, sheet] : kEnemySheets) {
        bool needed = kind ? spawnsKind(level, kind) : spawnsKind(level, "Bomb") || spawnsKind(level, "Rocket");
        if (needed) sheetList_.push_back(sheet);
    }
    for (const char* sheet : kFixedSheets) sheetList_.push_back(sheet);

    CharacterManager* characters = CharacterManager::getInstance();
    const int car = characters->getSelectedCarType();
    if (car >= 0 && car < static_cast<int>(std::size(kCarSheets))) {
        sheetList_.push_back(kCarSheets[car].first);
        sheetList_.push_back(kCarSheets[car].second);
    }
    const int driver = characters->getSelectedDriverType();
    if (driver >= 0 && driver < static_cast<int>(std::size(kDriverSheets))) sheetList_.push_back(kDriverSheets[driver]);

    // The marker the run ends on: the stage-complete board after a stage's
    // last level, the gold box after any other, none on a replay.
    GameNavigator* game = GameNavigator::getInstance();
    const int current = game ? game->getCurrentLevelIndex() : LevelManager::getInstance()->getLastUnlockedLevelIndex();
    if (!LevelManager::getInstance()->isLevelUnlocked(current + 1)) {
        sheetList_.push_back(endsStage(current) ? "Spritesheets/StageComplete.png" : "Spritesheets/Goldbox.png");
    }
}

void LoadingScene::loadFile() {
    SoundManager* sounds = SoundManager::getInstance();
    sounds->stopMenuBgMusic();
    sounds->stopMenuBgSound();
    sounds->preloadSoundsForLevel(levelIndex_);
    engine::trace::Event("loading.start").field("level", levelIndex_).field("images", static_cast<int>(sheetList_.size()));
    // Each pending request keeps the layer alive until its report, which may
    // come inside the request (cached or missing image) or frames later.
    const std::vector<std::string> requests = sheetList_;
    for (const std::string& path : requests) {
        retain();
        engine::TextureCache::getInstance()->addImageAsync(path, [this](engine::Texture2D* texture) {
            textureImageLoaded(texture);
            release();
        });
    }
}

void LoadingScene::textureImageLoaded(engine::Texture2D*) {
    ++loadedCount_;
    const float percent = static_cast<float>(loadedCount_) / static_cast<float>(sheetList_.size()) * 100.0f;
    if (progressRing_) progressRing_->setPercentage(percent);
    engine::trace::Event("loading.image").field("level", levelIndex_).field("loaded", loadedCount_);
    if (loadedCount_ == static_cast<int>(sheetList_.size())) asyncLoadCompleted();
}

void LoadingScene::asyncLoadCompleted() {
    if (completed_) return;
    completed_ = true;
    engine::trace::Event("loading.complete").field("level", levelIndex_);
    SoundManager* sounds = SoundManager::getInstance();
    sounds->playGameplayBGMusic(levelIndex_);
    const bool submarine = levelIndex_ < kFirstCrashedShipLevel;
    sounds->playGameplayBgSound(submarine ? 1 : 2);
    // What the wait has not uploaded yet goes in request order before the
    // run is built, which would load it in an order of its own as far as the
    // workers had got: the heap then takes the run's textures alike each time.
    engine::TextureCache::getInstance()->uploadAllPrefetched();
    GameNavigator* game = GameNavigator::getInstance();
    if (!game) return;
    if (submarine) {
        game->openSubmirine(levelIndex_);
    } else {
        game->openCrashedShip(levelIndex_);
    }
}
