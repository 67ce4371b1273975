#pragma once

#include "actors/ObstacleAsset.h"

#include "app/SoundManager.h"
#include "level/LevelScene.h"
#include "level/animation/LevelAnimation.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "tests/engine/audio/SoundTrace.h"
#include "tests/level/support/LevelFixture.h"

#include <box2d/box2d.h>

#include <optional>
#include <string>

namespace actors::testing {

// The generated gallery level running headless on the content pack: its game
// world is the parent of the enemies each case builds from their generated
// asset files. Sounds are traced.
class EnemyFixture : public level::testing::LevelFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        LevelFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
        files->setSearchPaths({"hd"});
        engine::AudioEngine::end();
        engine::AudioEngine::setLengthReader([](const std::string&) { return 1.0f; });
        sounds.emplace();
        scene = LevelScene::createWithContentOfFile("Levels/EnemyGallery.lvplist");
        ASSERT_NE(scene, nullptr) << logged;
        world = scene->getGameWorldNode();
        ASSERT_NE(world, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }

    void TearDown() override {
        SoundManager::destroyInstance();
        sounds.reset();
        engine::AudioEngine::end();
        LevelFixture::TearDown();
    }

    template <class Kind>
    Kind* make(const std::string& name) {
        Kind* kind = Kind::createWithName(name, name + ".lvasset", world);
        EXPECT_NE(kind, nullptr) << name;
        return kind;
    }

    // An active enemy placed in the world.
    template <class Kind>
    Kind* activeAt(const std::string& name, const engine::Vec2& at = engine::Vec2(400, 300)) {
        Kind* kind = make<Kind>(name);
        if (!kind) return nullptr;
        kind->setActive(true);
        kind->setPosition(at);
        return kind;
    }

    static void step(ObstacleAsset* enemy, int frames) {
        for (int i = 0; i < frames; ++i) enemy->update(kDt);
    }

    static LevelSprite* part(ObstacleAsset* enemy, const std::string& name) {
        return dynamic_cast<LevelSprite*>(enemy->getChildNodeWithName(name));
    }

    static bool bodyOn(const LevelSprite* sprite) {
        const b2Body* body = sprite->getBox2dBody();
        return body && body->IsEnabled();
    }

    static std::string activeAnimation(const LevelSprite* sprite) {
        const LevelAnimation* animation = sprite->getActiveAnimation();
        return animation ? animation->name() : std::string();
    }

    // The files played since the previous look.
    std::vector<std::string> played() {
        std::vector<std::string> files;
        for (const auto& sound : sounds->take())
            if (sound.op == "play") files.push_back(sound.file);
        return files;
    }

    LevelScene* scene = nullptr;
    engine::Node* world = nullptr;
    std::optional<engine::testing::SoundTrace> sounds;
};

} // namespace actors::testing
