/*
 * Writes a settings plist, points FileUtils at its folder and checks that each key overrides its
 * own default independently of the others. The file and the root path have to be in place before
 * the first getter runs.
 */
#include "platform/PlatformSettings.h"

#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The settings are read once per process, so this executable holds this one case.
TEST(PlatformSettingsTest, PackagedValuesReplaceTheDefaultsKeyByKey) {
    const std::filesystem::path root = std::filesystem::absolute("resources");
    std::filesystem::create_directories(root / "Files");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / PlatformSettings::kSettingsFile) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>ConfigurationServer</key><string>https://config.test</string>
  <key>DeveloperId</key><string>Maker</string>
  <key>StoreAddress</key><string></string>
  <key>TimeService</key><integer>7</integer>
</dict></plist>)";
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(root.string());

    EXPECT_EQ(PlatformSettings::configurationServer(), "https://config.test");
    EXPECT_EQ(PlatformSettings::developerId(), "Maker");
    // An empty text or another type keeps the default.
    EXPECT_EQ(PlatformSettings::storeAddress(), "https://store.example.com");
    EXPECT_EQ(PlatformSettings::timeService(), "https://time.example.com/apps/pomerink/GetTime.php");
    // Both sources meet here: the host is the default, because StoreAddress is empty, and the id
    // is the packaged Maker.
    EXPECT_EQ(PlatformSettings::developerPage(), "https://store.example.com/store/apps/developer?id=Maker");
    EXPECT_EQ(PlatformSettings::appDetailsPrefix(), "https://store.example.com/store/apps/details?id=");
}

} // namespace
