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

#include <filesystem>
#include <optional>
#include <string>

namespace actors::testing {

// The content pack as the game reads it, sounds on scripted lengths.
inline void openContentPack() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    files->setSearchPaths({"hd"});
    engine::AudioEngine::end();
    engine::AudioEngine::setLengthReader([](const std::string&) { return 1.0f; });
}

inline const char* const kGalleryLevel = "Levels/EnemyGallery.lvplist";

// The generated gallery level running headless on the content pack: its game
// world is the parent of the enemies each case builds from their generated
// asset files. Sounds are traced.
class EnemyFixture : public level::testing::LevelFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        LevelFixture::SetUp();
        openContentPack();
        sounds.emplace();
        scene = LevelScene::createWithContentOfFile(kGalleryLevel);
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

    // A copy, named copyName + ".lvasset", of a generated asset file in
    // which the part of that name carries no body, or the body of the
    // asset's part bodyFrom; the copies lie in a folder searched first.
    std::string assetCopy(const std::string& assetName, const std::string& copyName, const std::string& partName,
                          const std::string& bodyFrom = "") {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        engine::ValueMap asset = files->getValueMapFromFile("Levels/" + assetName + ".lvasset.plist");
        engine::Value physics;
        forEachNode(asset, [&](engine::ValueMap& node) {
            if (node["name"].asString() == bodyFrom && node.count("nodePhysics")) physics = node["nodePhysics"];
        });
        forEachNode(asset, [&](engine::ValueMap& node) {
            if (node["name"].asString() != partName) return;
            if (physics.isNull()) node.erase("nodePhysics");
            else node["nodePhysics"] = physics;
        });
        const std::string folder = std::filesystem::absolute("asset-copies").string() + "/";
        std::filesystem::create_directories(folder + "Levels");
        EXPECT_TRUE(files->writeValueMapToFile(asset, folder + "Levels/" + copyName + ".lvasset.plist"));
        files->addSearchPath(folder, true);
        return copyName;
    }
    template <class Visit>
    static void forEachNode(engine::ValueMap& node, const Visit& visit) {
        if (node.count("nodeType")) visit(node);
        auto children = node.find("children");
        if (children == node.end() || children->second.getType() != engine::Value::Type::VECTOR) return;
        for (engine::Value& child : children->second.asValueVector())
            if (child.getType() == engine::Value::Type::MAP) forEachNode(child.asValueMap(), visit);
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
