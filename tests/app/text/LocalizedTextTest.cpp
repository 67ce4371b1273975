/*
 * Checks the order in which a text is looked up: the Java side's translation first, then the
 * game's English plist, and at last the key itself. The cases script the Java answer or point the
 * shared file utilities at another resource root, then compare what localizedText returns.
 */
#include "JavaTest.h"

#include "app/LocalizedText.h"
#include "app/TextFormat.h"

#include "engine/files/FileUtils.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class LocalizedTextTest : public JavaTest {
protected:
    void SetUp() override {
        JavaTest::SetUp();
        useResources(GAME_CONTENT_DIR);
    }
    void TearDown() override {
        // The file utilities are one shared instance, so a root left in the case's own folder
        // would carry over into later tests.
        useResources(GAME_CONTENT_DIR);
        JavaTest::TearDown();
    }
    static void useResources(const std::string& root) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(root);
        files->setSearchPaths({});
    }
    // A fresh resource folder of the test's own whose English texts file holds `content`.
    void useEnglishTextsFile(const std::string& content) {
        // The counter gives each call a new folder, resources1/, resources2/ and so on, so one
        // test can try several contents without meeting a file it wrote before.
        const std::string root = folder + "resources" + std::to_string(++resourceFolders) + "/";
        engine::FileUtils::getInstance()->createDirectory(root + "Files");
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the root is switched to it.
        std::ofstream(root + "Files/EnglishTexts.plist") << content;
        useResources(root);
    }
    int resourceFolders = 0;
};

TEST_F(LocalizedTextTest, ThePlatformsTranslationComesFirst) {
    java.answer("getLocalizedString", "Oxygène faible");
    EXPECT_EQ(localizedText("lowOxygen"), "Oxygène faible");
    EXPECT_THAT(java.takeCalls(), ElementsAre("getLocalizedString(lowOxygen)"));
}

TEST_F(LocalizedTextTest, WithoutATranslationTheGamesEnglishTextShows) {
    struct Case {
        const char* key;
        const char* english;
    };
    for (const Case& c : {Case{"lowOxygen", "Low oxygen!"}, Case{"dailyReward", "Daily Reward"},
                          Case{"upgradeAirTank", "Air Tank"}, Case{"remaindMeLater", "Later"}}) {
        EXPECT_EQ(localizedText(c.key), c.english) << c.key;
    }
    EXPECT_EQ(formatText(localizedText("buyConfirm"), 500), "Buy for 500 coins?");
}

TEST_F(LocalizedTextTest, AKeyNoOneKnowsShowsItself) {
    EXPECT_EQ(localizedText("noSuchKey"), "noSuchKey");
    EXPECT_EQ(localizedText(""), "");
}

TEST_F(LocalizedTextTest, AMissingOrBrokenEnglishFileLeavesTheKey) {
    // An empty file, one cut off inside the value, a number where a string belongs, and an array
    // where the dictionary belongs. The cut one must not show the "LOW" it got to.
    const std::vector<std::string> files = {
        "",
        "<?xml version=\"1.0\"?><plist><dict><key>lowOxygen</key><string>LOW",
        "<?xml version=\"1.0\"?><plist><dict><key>lowOxygen</key><integer>3</integer></dict></plist>",
        "<?xml version=\"1.0\"?><plist><array><string>lowOxygen</string></array></plist>",
    };
    for (const std::string& content : files) {
        useEnglishTextsFile(content);
        EXPECT_EQ(localizedText("lowOxygen"), "lowOxygen") << content;
    }
    useResources(folder + "no-resources/");
    EXPECT_EQ(localizedText("lowOxygen"), "lowOxygen");
    // The earlier failures must not be remembered: once the root is right again, the same key
    // finds its English text.
    useResources(GAME_CONTENT_DIR);
    EXPECT_EQ(localizedText("lowOxygen"), "Low oxygen!") << "the pack's file is read again";
}

} // namespace
