/*
 * Gives policy tests a known starting state and helpers to write, load and inspect configurations.
 * The engine's settings, files, director and task queue are singletons that outlive a case, so
 * SetUp resets them in a fixed order and TearDown lets go of what the case created. A case writes
 * its packaged or cached copy after SetUp and then calls loadConfig(), because writing a file does
 * not change what the shared manager has in memory.
 */
#pragma once

#include "TestFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/Value.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/Clock.h"
#include "engine/time/TaskQueue.h"
#include "platform/ConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Every case starts like a fresh install: empty resource and writable
// folders of its own, an empty settings store, a fixed wall clock and a
// fresh director.
class PolicyFixture : public testing::Test {
protected:
    // Also fits a 32-bit int, whose limit is 2147483647, so cases can store it as an integer
    // setting.
    static constexpr double kNow = 1700000000.0;

    void SetUp() override {
        root = std::filesystem::path(freshTestFolder()).parent_path();
        // The Files folder must exist for writePackaged(), which writes into it.
        std::filesystem::create_directories(root / "res" / "Files");
        std::filesystem::create_directories(root / "writable");

        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The roots end in a slash because callers append names directly, as in getWritablePath()
        // + "featuredApp/".
        files->setDefaultResourceRootPath((root / "res").string() + "/");
        // Removes search paths that an earlier case may have added.
        files->setSearchPaths({});
        files->setWritablePath((root / "writable").string() + "/");
        // The shared configuration loads itself on first use; that load must
        // not consume the state a case sets up, so it happens here, and the
        // folders are emptied after it.
        ConfigManager::sharedConfigManager();
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(root / "writable");
        std::filesystem::create_directories(root / "writable");
        // Tasks left by an earlier case or by the load above would otherwise run in this case's
        // first frame.
        engine::TaskQueue::engineThread().clear();
        engine::Director::reset();
        clock.install();
    }

    void TearDown() override {
        // The director goes first, so that objects its reset leaves in the pool are freed by the
        // drain that follows.
        engine::Director::reset();
        engine::AutoreleasePool::current().drain();
        engine::UserDefault::destroyInstance();
    }

    // A configuration with every required key; `source` tells the copies apart.
    static engine::ValueMap sampleConfig(const std::string& source) {
        using engine::ValueMap;
        ValueMap moment{{"Count", 3}, {"ShowSecondary", 0}};
        // The rate-us periods 3, 4 and 5 differ so that a mix-up shows. SpashURL is the base of
        // the picture addresses and AndroidAppURL the page that the splash opens, so the splash
        // tests rely on both.
        return ValueMap{
            {"RateUs", ValueMap{{"ChangeCountOnBecameActive", false}, {"Count", 3}, {"NoCount", 4}, {"LaterCount", 5}}},
            {"Interstitial", ValueMap{{"On Enter", moment},
                                      {"On Exit", moment},
                                      {"On Start", moment},
                                      {"On Stop", ValueMap{{"Count", 1}, {"ScoreCount", 1000}, {"ShowSecondary", false}}}}},
            {"Details", ValueMap{{"Source", source},
                                 {"FaceBook", ValueMap{{"likeUrl", "https://social.example.com/like"}}},
                                 {"MoreApps", ValueMap{{"ShowMoreAppsUsingBack", false},
                                                       {"DeveloperURL", "https://store.example.com/dev"}}},
                                 {"FeaturedApp", ValueMap{{"ShowFeaturedAppUsingBack", true},
                                                          {"SpashVersion", 1},
                                                          {"SpashURL", "https://splash.example.com/"},
                                                          {"AndroidAppURL", "https://store.example.com/featured"},
                                                          {"AppDidFinishLaunching", 2},
                                                          {"AppWillEnterForeground", 3}}},
                                 {"ShowBannerView", true},
                                 {"ShareCounOnGameOver", 3}}},
        };
    }

    // Returns void because ASSERT_TRUE needs that.
    void writePackaged(const engine::ValueMap& config) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(config, (root / "res/Files/AppConfig.plist").string()));
    }
    // Needs the writable path from SetUp to be in place, since the cache must land in this case's
    // own folder.
    void writeCached(const engine::ValueMap& config) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(config, ConfigManager::cachedConfigPath()));
    }
    // Binary mode keeps line ends untouched for byte comparisons. A file that cannot be opened
    // gives an empty string.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Asks for the instance each time: SetUp and TearDown destroy it, so a kept pointer would
    // dangle.
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // Reads the configuration in memory, not the file, so it changes only after a load.
    static std::string loadedSource() {
        return ConfigManager::sharedConfigManager()->getDetails()["Source"].asString();
    }

    std::filesystem::path root;
    engine::ManualClock clock{kNow};
};
