/*
 * Looks texts up through the mediator while a plist written by the test is the only source. The
 * fixture drops the LocalizationManager singleton before and after each test and swaps the search
 * paths, which it puts back at the end. A table has to be packaged before the first lookup, or the
 * manager destroyed again before the next one.
 */
#include "TestFolder.h"

#include "platform/LocalizationManager.h"
#include "platform/SharedMediator.h"

#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Without a Java side the packaged table answers; the table is read once, so
// each case starts a fresh manager over its own resource folder.
class PackagedTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::FileUtils::getInstance()->getSearchPaths();
        LocalizationManager::DestroyInstance();
        folder_ = freshTestFolder();
        engine::FileUtils::getInstance()->setSearchPaths({folder_});
    }
    void TearDown() override {
        LocalizationManager::DestroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths(saved_);
    }
    void package(const std::string& body) {
        // An ofstream creates no folders, so Files has to exist before the plist is opened.
        std::filesystem::create_directories(folder_ + "Files");
        std::ofstream(folder_ + "Files/Localizable.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
            << "</dict></plist>\n";
    }
    static std::string text(const char* key) { return SharedMediator::sharedMediator()->getLocalizationString(key); }

    std::vector<std::string> saved_;
    std::string folder_;
};

TEST_F(PackagedTextsTest, TheTableAnswersKeysItHoldsAndNothingElse) {
    package("<key>meter</key><string>m</string><key>getCoins</key><string>Get %d</string>"
            "<key>count</key><integer>3</integer>");
    EXPECT_EQ(text("meter"), "m");
    EXPECT_EQ(text("getCoins"), "Get %d");
    EXPECT_EQ(text("count"), "") << "a value that is not a text";
    EXPECT_EQ(text("missing"), "");
}

TEST_F(PackagedTextsTest, AMissingOrBrokenTableLeavesEveryTextEmpty) {
    EXPECT_EQ(text("meter"), "");
    // The lookup above has already settled on the absent table; without this the broken one would
    // not be read.
    LocalizationManager::DestroyInstance();
    package("<key>meter</key><string>m");
    // The string element is never closed, so the dict end tag does not match and the XML is not
    // well formed.
    EXPECT_EQ(text("meter"), "");
}

} // namespace
