// Any file in place of the three fish schools' formation files, the schools
// built from the content's assets in the enemy gallery: each school that
// accepts the file swims a second into a figure and is parked again. Nothing
// crashes and no fish is ever placed at a NaN or infinite position.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "actors/FishSchoolAsset.h"

#include "engine/director/Director.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kFrames = 60;
constexpr const char* kFormationFiles[] = {"Files/PiraniaFishesPositions.plist", "Files/ThroneFishesPositions.plist",
                                           "Files/ZombiFishesPositions.plist"};

void checkPlaced(const FishSchoolAsset& school) {
    for (const LevelSprite* fish : school.getFishes()) {
        const engine::Vec2& at = fish->getPosition();
        FUZZ_CHECK(std::isfinite(at.x) && std::isfinite(at.y));
    }
}

void swim(FishSchoolAsset* school) {
    if (!school) return;
    checkPlaced(*school);
    school->setActive(true);
    school->setPosition(engine::Vec2(600, 300));
    school->startFigureAnim(0.5f);
    for (int frame = 0; frame < kFrames; ++frame) {
        engine::Director::getInstance()->mainLoop(kFrameDelta);
        checkPlaced(*school);
    }
    school->setActive(false);
    checkPlaced(*school);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    for (const char* file : kFormationFiles) fuzz::writeInput(file, data, size);
    fuzz::onLevelWorld("Levels/EnemyGallery.lvplist", [](engine::Node* world) {
        swim(PiraniaFishAsset::createWithName("PiraniaFish", "PiraniaFish.lvasset", world));
        swim(ThroneFishAsset::createWithName("ThroneFish", "ThroneFish.lvasset", world));
        swim(ZombiFish::createWithName("ZombiAsset", "ZombiAsset.lvasset", world));
    });
    return 0;
}
