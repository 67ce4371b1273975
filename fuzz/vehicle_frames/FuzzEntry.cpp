// Any file in place of the elephant's and the chicken's frame tables, the
// vehicles built from the content's assets in the enemy gallery: each one
// that accepts the file transforms, flies, jumps (and the elephant eats)
// through a few seconds of frames, then parks. Nothing crashes and no part
// of a vehicle is ever placed at a NaN or infinite position.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "actors/ChickenCarAsset.h"
#include "actors/ElephantCarAsset.h"

#include "engine/director/Director.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;

void checkPlaced(const engine::Node& vehicle) {
    for (const engine::Node* part : vehicle.getChildren()) {
        const engine::Vec2& at = part->getPosition();
        FUZZ_CHECK(std::isfinite(at.x) && std::isfinite(at.y));
    }
}

// Three seconds of frames, the vehicle's own moves at the given frames.
void drive(VehicleAsset* vehicle, const std::function<void(int)>& moveAt) {
    if (!vehicle) return;
    vehicle->setActive(true);
    vehicle->setPosition(engine::Vec2(300, 300));
    vehicle->startTransformationAnim();
    for (int frame = 0; frame < 180; ++frame) {
        moveAt(frame);
        engine::Director::getInstance()->mainLoop(kFrameDelta);
        vehicle->update(kFrameDelta);
        checkPlaced(*vehicle);
    }
    vehicle->setActive(false);
    checkPlaced(*vehicle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    for (const char* file : {ElephantCarAsset::kFramesFile, ChickenCarAsset::kFramesFile}) {
        fuzz::writeInput(file, data, size);
    }
    fuzz::onLevelWorld("Levels/EnemyGallery.lvplist", [](engine::Node* world) {
        ElephantCarAsset* elephant =
            ElephantCarAsset::createWithName("ElephantCar", "ElephantCar.lvasset", world, kDriverSergeant);
        drive(elephant, [elephant](int frame) {
            if (frame % 40 == 10) elephant->moveUp();
            if (frame == 100) elephant->startEatAnim();
        });
        ChickenCarAsset* chicken =
            ChickenCarAsset::createWithName("ChickenCar", "ChickenCar.lvasset", world, kDriverSergeant);
        drive(chicken, [chicken](int frame) {
            if (frame % 50 == 20) chicken->startJump();
            if (frame % 50 == 35) chicken->endJump();
        });
    });
    return 0;
}
