#pragma once

#include "tests/app/support/AppTest.h"
#include "tests/app/support/RecordingNavigator.h"

#include "engine/data/PropertyList.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "screens/DailyRewardManager.h"

#include <chrono>
#include <filesystem>
#include <thread>

// A front screen on a fresh install of the content pack, with the stand-in
// Java side, and a recording navigator in place of the flow. Files a case
// writes with fixture() are found before the content pack's.
class ScreenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
        GameNavigator::install(&navigator);
        fixtures = folder + "fixtures/";
        std::filesystem::create_directories(fixtures + "Files");
        engine::FileUtils::getInstance()->addSearchPath(fixtures, true);
    }
    void TearDown() override {
        GameNavigator::install(nullptr);
        AppTest::TearDown();
    }
    void forgetProcess() override {
        DailyRewardManager::destroyInstance();
        AppTest::forgetProcess();
    }

    void fixture(const std::string& relative, const engine::ValueMap& map) {
        engine::FileUtils::getInstance()->writeValueMapToFile(map, fixtures + relative);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void fixture(const std::string& relative, const engine::ValueVector& vector) {
        engine::FileUtils::getInstance()->writeValueVectorToFile(vector, fixtures + relative);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Frames until the texture loader has reported every request (bounded,
    // so a lost report fails the case instead of hanging it).
    void runUntilImagesReported() {
        for (int i = 0; i < 600 && engine::TextureCache::getInstance()->getPendingAsyncCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runFrames(1);
        }
        runFrames(1);
    }

    // The Java calls since the last look whose text holds the part.
    std::vector<std::string> javaCalls(const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& call : java.takeCalls()) {
            if (call.find(part) != std::string::npos) found.push_back(call);
        }
        return found;
    }
    // Runs the scene as the first one and lets it enter.
    template <class T>
    T* run(T* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    RecordingNavigator navigator;
    std::string fixtures;
};
