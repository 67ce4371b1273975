#pragma once

#include "tests/app/support/AppTest.h"

#include "actors/CarAsset.h"
#include "actors/CarBuilding.h"
#include "actors/DriverAsset.h"
#include "app/CharacterManager.h"
#include "level/LevelScene.h"
#include "level/physics/LevelPhysicsProtocol.h"

#include "engine/base/RefPtr.h"

#include <box2d/box2d.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The generated car gallery (an empty game world) on the content pack, the
// garage's car builder installed, and a director running the gallery so
// that actions and particles advance frame by frame.
class CarFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        installCarBuilder();
        scene = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
        ASSERT_NE(scene, nullptr);
        world = scene->getGameWorldNode();
        ASSERT_NE(world, nullptr);
        engine::Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override {
        world = nullptr;
        scene = nullptr;
        setCarBuilder(nullptr);
        AppTest::TearDown();
    }

    CarAsset* buildCar(CarType car = kCarYellow, DriverType driver = kDriverSergeant) {
        return CharacterManager::getInstance()->createCar(car, driver, world);
    }

    static bool bodyOn(const engine::Node* node) {
        const b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(node);
        return body && body->IsEnabled();
    }
    static bool hasBody(const engine::Node* node) { return LevelPhysicsProtocol::LevelGetBox2dBody(node) != nullptr; }

    // The error lines written to standard error while the call ran.
    static std::vector<std::string> errorLinesOf(const std::function<void()>& call) {
        ::testing::internal::CaptureStderr();
        call();
        std::istringstream written(::testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(written, line);)
            if (line.find("ERROR") != std::string::npos) lines.push_back(line);
        return lines;
    }

    engine::RefPtr<LevelScene> scene;
    engine::Node* world = nullptr;
};
