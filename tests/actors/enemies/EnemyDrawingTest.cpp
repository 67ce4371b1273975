#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BombAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RocketAsset.h"

#include "tests/engine/render/GLTestFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace actors::testing {
namespace {

// Every kind active in a grid at half size, drawn headless: each shows its
// own colour at its main sprite's centre (the sheet's pictures tell the
// kinds apart). The frame is saved as "enemies.png" to look at.
class EnemyDrawingTest : public engine::testing::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) return;
        makeView(kSize, kSize, engine::Size(kSize, kSize));
        openContentPack();
    }
    void TearDown() override {
        SoundManager::destroyInstance();
        engine::AudioEngine::end();
        GLTestFixture::TearDown();
    }
};

struct DrawnKind {
    const char* name;
    std::function<MainSpriteEnemy*(engine::Node*)> create;
    engine::Color4B colour;
};

template <class Kind>
std::function<MainSpriteEnemy*(engine::Node*)> kind(const char* name) {
    return [name](engine::Node* parent) { return Kind::createWithName(name, std::string(name) + ".lvasset", parent); };
}

TEST_F(EnemyDrawingTest, EachKindIsDrawnInItsOwnColour) {
    LevelScene* scene = LevelScene::createWithContentOfFile(kGalleryLevel);
    ASSERT_NE(scene, nullptr);
    engine::Node* world = scene->getGameWorldNode();
    // The gallery's own row is not what this frame looks at.
    for (engine::Node* child : world->getChildren()) child->setVisible(false);
    world->setScale(0.5f);
    world->setPosition(engine::Vec2(0, 0));
    const DrawnKind kinds[] = {
        {"GreenFish", kind<GreenFishAsset>("GreenFish"), engine::Color4B(60, 200, 70, 255)},
        {"MonsterFish", kind<MonsterFish>("MonsterFish"), engine::Color4B(140, 60, 200, 255)},
        {"CockFish", kind<CockFishAsset>("CockFish"), engine::Color4B(250, 140, 30, 255)},
        {"OctupusAsset", kind<OctupusFish>("OctupusAsset"), engine::Color4B(240, 110, 170, 255)},
        {"Bomb", kind<BombAsset>("Bomb"), engine::Color4B(70, 70, 80, 255)},
        {"SmallRocket", kind<RocketAsset>("SmallRocket"), engine::Color4B(220, 40, 40, 255)},
        {"Beetle", kind<BeetleFishAsset>("Beetle"), engine::Color4B(130, 80, 30, 255)},
        {"BeetleBullet", kind<BeetleBulletAsset>("BeetleBullet"), engine::Color4B(20, 20, 20, 255)},
    };
    std::vector<engine::Vec2> centres;
    int index = 0;
    for (const DrawnKind& k : kinds) {
        MainSpriteEnemy* enemy = k.create(world);
        ASSERT_NE(enemy, nullptr) << k.name;
        enemy->setActive(true);
        // Hide what sits over the main sprite's centre (the pre-bust star).
        if (engine::Node* star = enemy->getChildNodeWithName("PreBust")) star->setVisible(false);
        const engine::Vec2 at(90.0f + 170.0f * (index % 3), 420.0f - 160.0f * (index / 3));
        enemy->setPosition(at);
        centres.push_back(enemy->getMainSprite()->convertToWorldSpaceAR(engine::Vec2()));
        ++index;
    }
    drawFrame(scene, engine::Color4F(0.05f, 0.2f, 0.35f, 1));
    saveFrame("enemies.png");
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // The thorn is thin at its centre: probe a little toward its base.
        const int x = static_cast<int>(centres[i].x) + (i == 7 ? 3 : 0);
        EXPECT_TRUE(engine::testing::colorNear(pixel(x, static_cast<int>(centres[i].y)), kinds[i].colour, 6))
            << kinds[i].name << " at " << centres[i].x << "," << centres[i].y << ": "
            << pixel(x, static_cast<int>(centres[i].y));
    }
}

} // namespace
} // namespace actors::testing
