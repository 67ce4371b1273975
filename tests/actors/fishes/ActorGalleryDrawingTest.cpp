/*
 * Draws the gallery level and compares one pixel per actor kind with that kind's expected colour.
 * The scene is loaded once; for each probe the world node is shifted until the chosen part sits in
 * the middle of the frame, then the frame is drawn, saved and sampled there. It needs a working GL
 * fixture and the content pack, both prepared in SetUp.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "tests/engine/render/GLTestFixture.h"

#include <gtest/gtest.h>

namespace actors::testing {
namespace {

// The generated gallery of every actor kind, drawn headless as the host's
// --level shows it: each of the last kinds shows its own colour at the
// centre of a part. The frame around each probe is saved to look at.
class ActorGalleryDrawingTest : public engine::testing::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the view
        // would still be built.
        if (IsSkipped()) return;
        makeView(kSize, kSize, engine::Size(kSize, kSize));
        openContentPack();
    }
    // This also runs after a skipped SetUp. The sound manager goes before the audio engine, and
    // the base fixture last.
    void TearDown() override {
        SoundManager::destroyInstance();
        engine::AudioEngine::end();
        GLTestFixture::TearDown();
    }
};

struct Probe {
    const char* galleryNode;
    const char* part;
    engine::Color4B colour;
};

TEST_F(ActorGalleryDrawingTest, EveryNewKindIsDrawnInItsOwnColour) {
    LevelScene* scene = LevelScene::createWithContentOfFile("Levels/ActorGallery.lvplist");
    ASSERT_NE(scene, nullptr);
    engine::Node* world = scene->getGameWorldNode();
    ASSERT_NE(world, nullptr);
    // Parts are looked up by these exact strings, so their spelling must match the assets. For the
    // first three kinds, "1" is one fish of the school.
    const Probe probes[] = {
        {"GalleryPiraniaFish", "1", engine::Color4B(220, 30, 50, 255)},
        {"GalleryThroneFish", "1", engine::Color4B(150, 40, 220, 255)},
        {"GalleryZombiAsset", "1", engine::Color4B(120, 160, 110, 255)},
        {"GalleryMotherFish", "FishSprite", engine::Color4B(30, 90, 220, 255)},
        {"GalleryChildAsset", "FishSprite", engine::Color4B(120, 200, 255, 255)},
        {"GalleryTurtleAsset", "FishSprite", engine::Color4B(40, 150, 70, 255)},
        {"GalleryFrontalAsset", "FishSprite", engine::Color4B(250, 110, 20, 255)},
        {"GalleryManiacFish", "FishSprite", engine::Color4B(230, 40, 200, 255)},
        {"GallerySamuraiAsset", "FishSprite", engine::Color4B(140, 20, 20, 255)},
        {"GalleryElectricFish", "ElectircityFishSprite", engine::Color4B(255, 255, 200, 255)},
        {"GalleryHiddenFish", "FishSprite", engine::Color4B(20, 110, 120, 255)},
        {"GalleryPropellerCar", "propeller-car-01", engine::Color4B(250, 170, 20, 255)},
        {"GalleryElephantCar", "elephant", engine::Color4B(120, 130, 200, 255)},
        {"GalleryChickenCar", "body", engine::Color4B(230, 200, 30, 255)},
    };
    const engine::Vec2 centre(kSize / 2, kSize / 2);
    for (const Probe& probe : probes) {
        // Children come back as plain nodes; the cast reaches the interface that finds parts by
        // name and gives null for a node of another type.
        auto* asset = dynamic_cast<LevelNodeProtocol*>(world->getChildByName(probe.galleryNode));
        ASSERT_NE(asset, nullptr) << probe.galleryNode;
        engine::Node* part = asset->getChildNodeWithName(probe.part);
        ASSERT_NE(part, nullptr) << probe.galleryNode;
        // The part's centre brought to the frame's centre.
        world->setPosition(world->getPosition() + centre - part->convertToWorldSpaceAR(engine::Vec2()));
        // The shift is relative to the current position, so probes need no reset between them.
        // With the centre at (100, 100) and a part at (700, 300), the world moves by (-600, -200).
        drawFrame(scene, engine::Color4F(0.05f, 0.2f, 0.35f, 1));
        // Saved before the comparison, so a failing colour still leaves its picture.
        saveFrame(std::string(probe.galleryNode) + ".png");
        EXPECT_TRUE(engine::testing::colorNear(pixel(kSize / 2, kSize / 2), probe.colour, 6))
            << probe.galleryNode << ": " << pixel(kSize / 2, kSize / 2);
    }
}

} // namespace
} // namespace actors::testing
