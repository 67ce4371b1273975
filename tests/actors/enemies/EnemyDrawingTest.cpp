#include "tests/actors/enemies/ContentDrawingFixture.h"

#include "actors/AmebaFish.h"
#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BombAsset.h"
#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RocketAsset.h"

#include <gtest/gtest.h>

#include <functional>

namespace actors::testing {
namespace {

// Every kind but the jellyfish ring (too wide for the frame) active in a
// grid, drawn headless: each shows its own colour at a part's centre (the sheet's pictures tell the
// kinds apart). The frame is saved as "enemies.png" to look at.
class EnemyDrawingTest : public ContentDrawingFixture {};

struct DrawnKind {
    const char* name;
    std::function<ObstacleAsset*(engine::Node*)> create;
    engine::Color4B colour;
    const char* probedPart;
};

template <class Kind>
std::function<ObstacleAsset*(engine::Node*)> kind(const char* name) {
    return [name](engine::Node* parent) { return Kind::createWithName(name, std::string(name) + ".lvasset", parent); };
}

TEST_F(EnemyDrawingTest, EachKindIsDrawnInItsOwnColour) {
    LevelScene* scene = LevelScene::createWithContentOfFile(kGalleryLevel);
    ASSERT_NE(scene, nullptr);
    engine::Node* world = scene->getGameWorldNode();
    // The gallery's own row is not what this frame looks at.
    for (engine::Node* child : world->getChildren()) child->setVisible(false);
    world->setScale(0.4f);
    world->setPosition(engine::Vec2(0, 0));
    const DrawnKind kinds[] = {
        {"GreenFish", kind<GreenFishAsset>("GreenFish"), engine::Color4B(60, 200, 70, 255), "FishSprite"},
        {"MonsterFish", kind<MonsterFish>("MonsterFish"), engine::Color4B(140, 60, 200, 255), "FishSprite"},
        {"CockFish", kind<CockFishAsset>("CockFish"), engine::Color4B(250, 140, 30, 255), "FishSprite"},
        {"OctupusAsset", kind<OctupusFish>("OctupusAsset"), engine::Color4B(240, 110, 170, 255), "FishSprite"},
        {"Bomb", kind<BombAsset>("Bomb"), engine::Color4B(70, 70, 80, 255), "BombSprite"},
        {"SmallRocket", kind<RocketAsset>("SmallRocket"), engine::Color4B(220, 40, 40, 255), "RocketSprite"},
        {"Beetle", kind<BeetleFishAsset>("Beetle"), engine::Color4B(130, 80, 30, 255), "Fish"},
        {"BeetleBullet", kind<BeetleBulletAsset>("BeetleBullet"), engine::Color4B(20, 20, 20, 255), "Thorn"},
        {"AmebaAsset", kind<AmebaFish>("AmebaAsset"), engine::Color4B(40, 210, 220, 255), "FishSprite"},
        {"EyeAsset", kind<EyeFish>("EyeAsset"), engine::Color4B(30, 60, 200, 255), "eye-01"},
        {"FlowerAsset", kind<FlowerFishAsset>("FlowerAsset"), engine::Color4B(230, 40, 160, 255), "FishSprite"},
        {"FlowerChildAssets", kind<FlowerFishChildAsset>("FlowerChildAssets"), engine::Color4B(255, 120, 200, 255),
         "1"},
    };
    std::vector<engine::Vec2> centres;
    int index = 0;
    for (const DrawnKind& k : kinds) {
        ObstacleAsset* enemy = k.create(world);
        ASSERT_NE(enemy, nullptr) << k.name;
        enemy->setActive(true);
        // Hide what sits over the main sprite's centre (the pre-bust star).
        if (engine::Node* star = enemy->getChildNodeWithName("PreBust")) star->setVisible(false);
        if (auto* eyes = dynamic_cast<EyeFish*>(enemy)) eyes->setDistance(40.0f);
        const engine::Vec2 at(80.0f + 160.0f * (index % 4), 530.0f - 210.0f * (index / 4));
        enemy->setPosition(at);
        centres.push_back(enemy->getChildNodeWithName(k.probedPart)->convertToWorldSpaceAR(engine::Vec2()));
        ++index;
    }
    drawFrame(scene, engine::Color4F(0.05f, 0.2f, 0.35f, 1));
    saveFrame("enemies.png");
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // The thorn is thin at its centre: probe a little toward its base.
        const int x = static_cast<int>(centres[i].x) + (std::string(kinds[i].name) == "BeetleBullet" ? 3 : 0);
        EXPECT_TRUE(engine::testing::colorNear(pixel(x, static_cast<int>(centres[i].y)), kinds[i].colour, 6))
            << kinds[i].name << " at " << centres[i].x << "," << centres[i].y << ": "
            << pixel(x, static_cast<int>(centres[i].y));
    }
}

} // namespace
} // namespace actors::testing
