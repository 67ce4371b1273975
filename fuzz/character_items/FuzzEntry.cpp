// Any file as the drivers' items "Files/CharacterItems.plist": the level
// before the one the input's size names completed (which grants the
// free drivers of that level), then the car and driver selection screen on
// the content pack, every driver slid into view and selected, a purchase
// accepted wherever one is offered. Nothing crashes, the balance never goes
// below zero nor above what the player had, and the garage's selection
// stays a driver of the table.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "actors/CarBuilding.h"
#include "app/CarBlueprint.h"
#include "app/CharacterManager.h"
#include "app/CoinsManager.h"
#include "app/LevelManager.h"
#include "shop/UpgradeCharacterMenu.h"
#include "support/CoreProcess.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/Clock.h"

#include <cstddef>
#include <cstdint>

namespace {

// Long frames: a slide between two items takes half a second.
constexpr float kFrameDelta = 0.1f;
constexpr int kSlideFrames = 6;
constexpr int kCoins = 2500;
// Level indexes the store may hold: the nine levels and the endless run.
constexpr int kLevelCount = 10;

void runFrames(engine::ManualClock& clock, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine::Director::getInstance()->mainLoop(kFrameDelta);
        clock.advance(kFrameDelta);
    }
}

void checkGarage() {
    const int coins = CoinsManager::getInstance()->getCoinsCount();
    FUZZ_CHECK(coins >= 0 && coins <= kCoins);
    const int driver = CharacterManager::getInstance()->getSelectedDriverType();
    FUZZ_CHECK(driver >= 0 && driver < kDriverTypeCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::writeInput("Files/CharacterItems.plist", data, size);
    engine::ManualClock clock;
    clock.install();
    fuzz::freshEngineOnContent();
    fuzz::freshStoreInProcessFolder();
    const int reached = static_cast<int>(size % kLevelCount);
    engine::UserDefault::getInstance()->setIntegerForKey("LastUnlockedLevelIndex", reached > 0 ? reached - 1 : 0);
    CoinsManager::getInstance()->addCoins(kCoins - CoinsManager::getInstance()->getCoinsCount());
    installCarBuilder();
    if (reached > 0) LevelManager::getInstance()->levelComplate(reached - 1);
    checkGarage();
    {
        engine::AutoreleasePool pool;
        engine::RefPtr<UpgradeCharacterMenu> screen =
            UpgradeCharacterMenu::createSceneWithContentsOfFile("Levels/UpgradeCharacterScene.lvplist");
        FUZZ_CHECK(screen != nullptr);
        engine::Director::getInstance()->runWithScene(screen.get());
        runFrames(clock, 1);
        screen->characterItemPressed(nullptr);
        for (int driver = 0; driver < kDriverTypeCount; ++driver) {
            screen->selectItemPressed(nullptr);
            if (screen->getBuyPopup()) screen->buyPopupLayerAcceptPressed();
            checkGarage();
            screen->rightArrowItemPressed(nullptr);
            runFrames(clock, kSlideFrames);
        }
        screen = nullptr;
        engine::Director::reset();
    }
    setCarBuilder(nullptr);
    forgetCoreProcess();
    engine::Clock::useSystemClocks();
    engine::UserDefault::destroyInstance();
    return 0;
}
