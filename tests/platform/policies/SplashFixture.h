/*
 * Puts a running scene, the "FeaturedApp" configuration and the picture files in place before a
 * test that raises a SplashLayer. SetUp goes from view to files to running scene to configuration,
 * and a test can call configure again to change what the manager has read. From there a test
 * drives time with runFrames, touches with tap, and finds the result through splashes, which
 * searches the children of the shared scene. The button positions are computed from the same
 * picture size that the written file has, so the two constants and the file stay in step.
 */
#pragma once

#include "PolicyFixture.h"
#include "engine/director/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"
#include "platform/FeaturedAppManager.h"
#include "platform/SplashLayer.h"
#include "tests/engine/render/GLTestFixture.h"

#include <functional>
#include <vector>

// A running 960x640 scene with one button of its own, the splash buttons'
// pictures in the packaged "FApp-hd" folder, and a picture for the download
// service to hand out.
class SplashFixture : public PolicyFixture {
protected:
    static constexpr int kPictureWidth = 400;
    static constexpr int kPictureHeight = 300;

    void SetUp() override {
        PolicyFixture::SetUp();
        engine::GLView* view = engine::GLView::create();
        // Frame and design resolution are equal, so the view scales by 1 and a design point is
        // also a frame pixel.
        view->setFrameSize(960, 640);
        director()->setOpenGLView(view);
        view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL);

        std::filesystem::create_directories(root / "res" / "FApp-hd");
        engine::testing::writeSolidPng((root / "res/FApp-hd/no.png").string(), 40, 40, engine::Color4B(200, 30, 30, 255));
        engine::testing::writeSolidPng((root / "res/FApp-hd/yes.png").string(), 40, 40, engine::Color4B(30, 200, 30, 255));
        picturePath = (root / "picture.png").string();
        engine::testing::writeSolidPng(picturePath, kPictureWidth, kPictureHeight, engine::Color4B(30, 60, 220, 255));

        scene = engine::Scene::create();
        sceneButton = engine::MenuItem::create();
        scene->addChild(engine::Menu::create(sceneButton));
        director()->runWithScene(scene);
        runFrames(1);
        configure([](engine::ValueMap&) {});
    }

    void TearDown() override {
        // The manager comes from getInstance and is not owned by the fixture, so its parent is
        // cleared before the base class takes the test's surroundings down.
        manager->setParent(nullptr);
        PolicyFixture::TearDown();
        engine::TextureCache::destroyInstance();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(1.0f / 60);
    }

    // The sample configuration's "FeaturedApp", changed by `edit`, as the
    // current configuration; the manager re-reads it.
    void configure(const std::function<void(engine::ValueMap& featuredApp)>& edit) {
        engine::ValueMap config = sampleConfig("cached");
        // The edit works on the nested map in place, so it has to run before writeCached puts the
        // configuration where loadConfig finds it; manager->init comes last, to read the loaded
        // result.
        edit(config["Details"].asValueMap()["FeaturedApp"].asValueMap());
        writeCached(config);
        store()->setStringForKey("AppVersion", "1");
        ConfigManager::sharedConfigManager()->loadConfig();
        manager->init();
    }

    std::vector<SplashLayer*> splashes() const {
        std::vector<SplashLayer*> found;
        // Looks at direct children, in the scene's child order; the pointers stay owned by the
        // scene, and no splash gives an empty vector.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* splash = dynamic_cast<SplashLayer*>(child)) found.push_back(splash);
        }
        return found;
    }

    // A finger down and up at a design point.
    static void tap(float x, float y) {
        engine::Touch* touch = engine::Touch::create();
        touch->setTouchInfo(1, x, y);
        engine::EventTouch event;
        event.setTouches({touch});
        // One touch object serves both phases with no frame between them, so began and ended carry
        // the same id and position.
        for (auto code : {engine::EventTouch::EventCode::BEGAN, engine::EventTouch::EventCode::ENDED}) {
            event.setEventCode(code);
            director()->getEventDispatcher()->dispatchEvent(&event);
        }
    }

public:
    // Where the splash's buttons sit on the screen: 30 points in from the
    // picture's bottom corners, the picture centred.
    static engine::Vec2 noButton() { return {480 - kPictureWidth / 2 + 30, 320 - kPictureHeight / 2 + 30}; }
    static engine::Vec2 yesButton() { return {480 + kPictureWidth / 2 - 30, 320 - kPictureHeight / 2 + 30}; }

protected:

    FeaturedAppManager* manager = FeaturedAppManager::getInstance();
    engine::Scene* scene = nullptr;
    engine::MenuItem* sceneButton = nullptr;
    std::string picturePath;
};
