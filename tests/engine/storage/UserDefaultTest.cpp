#include "engine/storage/UserDefault.h"

#include "engine/base/Trace.h"
#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every test starts a store of its own in a fresh writable folder;
// restart() stands for the process being killed and started again.
class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::current_path() / "store-tests" / info->name();
        fs::remove_all(folder_);
        FileUtils::getInstance()->setWritablePath(folder_.string());
        UserDefault::destroyInstance();
    }
    void TearDown() override { UserDefault::destroyInstance(); }

    static UserDefault* store() { return UserDefault::getInstance(); }
    static UserDefault* restart() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string storePath() const { return (folder_ / "UserDefault.xml").string(); }
    static std::string contentOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path folder_;
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), 0);
    EXPECT_EQ(store()->getFloatForKey("VOLME_MUSIC_KEY"), 0.0f);
    EXPECT_EQ(store()->getDoubleForKey("d"), 0.0);
    EXPECT_EQ(store()->getStringForKey("name"), "");
    EXPECT_FALSE(store()->getBoolForKey("flag"));

    EXPECT_EQ(store()->getIntegerForKey("CoinsCount", 7), 7);
    EXPECT_EQ(store()->getFloatForKey("VOLME_MUSIC_KEY", 0.5f), 0.5f);
    EXPECT_EQ(store()->getStringForKey("name", "fallback"), "fallback");
    EXPECT_TRUE(store()->getBoolForKey("flag", true));

    EXPECT_EQ(store()->getIntegerForKey(nullptr, 3), 3);
    store()->setIntegerForKey(nullptr, 1);
    store()->deleteValueForKey(nullptr);
    EXPECT_FALSE(fs::exists(storePath()));
}

TEST_F(UserDefaultTest, ASetValueIsReadableAtOnceAndReplacesAnyEarlierType) {
    store()->setIntegerForKey("Score_3", -12);
    store()->setFloatForKey("volume", 0.3f);
    store()->setDoubleForKey("precise", 1.0 / 3.0);
    store()->setBoolForKey("tutorial", true);
    store()->setStringForKey("name", "Сергей & <co>");
    EXPECT_EQ(store()->getIntegerForKey("Score_3"), -12);
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store()->getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_TRUE(store()->getBoolForKey("tutorial"));
    EXPECT_EQ(store()->getStringForKey("name"), "Сергей & <co>");

    store()->setStringForKey("Score_3", "15");
    EXPECT_EQ(store()->getIntegerForKey("Score_3"), 15);
    store()->deleteValueForKey("Score_3");
    EXPECT_EQ(store()->getIntegerForKey("Score_3", -1), -1);
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestartWithTheirTypes) {
    store()->setIntegerForKey("CoinsCount", 1250);
    store()->setFloatForKey("volume", 0.3f);
    store()->setDoubleForKey("precise", 1.0 / 3.0);
    store()->setBoolForKey("tutorial", true);
    store()->setStringForKey("name", "Сергей & <co>\r\n");
    store()->setStringForKey("empty", "");
    ASSERT_TRUE(store()->flush());

    UserDefault* restarted = restart();
    EXPECT_EQ(restarted->getIntegerForKey("CoinsCount"), 1250);
    EXPECT_EQ(restarted->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(restarted->getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_TRUE(restarted->getBoolForKey("tutorial"));
    EXPECT_EQ(restarted->getStringForKey("name"), "Сергей & <co>\r\n");
    EXPECT_EQ(restarted->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, AStringOfControlBytesCostsNoOtherValue) {
    store()->setIntegerForKey("CoinsCount", 1250);
    const std::string controls("<?xml \x10\0\0\x1F end", 13);
    store()->setStringForKey("name", controls);
    ASSERT_TRUE(store()->flush());

    UserDefault* restarted = restart();
    EXPECT_EQ(restarted->getIntegerForKey("CoinsCount"), 1250);
    EXPECT_EQ(restarted->getStringForKey("name"), controls);
}

TEST_F(UserDefaultTest, OnlyFlushedValuesSurviveARestart) {
    store()->setIntegerForKey("never", 5);
    EXPECT_EQ(restart()->getIntegerForKey("never"), 0);

    store()->setIntegerForKey("level", 1);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("level", 2);
    store()->setIntegerForKey("extra", 9);
    store()->deleteValueForKey("level");
    UserDefault* restarted = restart();
    EXPECT_EQ(restarted->getIntegerForKey("level"), 1);
    EXPECT_EQ(restarted->getIntegerForKey("extra"), 0);
}

TEST_F(UserDefaultTest, AFlushInterruptedBeforeTheRenameLeavesThePreviousFile) {
    store()->setIntegerForKey("CoinsCount", 100);
    ASSERT_TRUE(store()->flush());
    const std::string previous = contentOf(storePath());

    store()->setIntegerForKey("CoinsCount", 200);
    bool temporaryWasComplete = false;
    store()->setBeforeReplaceHookForTesting([&] {
        temporaryWasComplete = contentOf(storePath() + ".tmp").find("200") != std::string::npos;
        return false;
    });
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(temporaryWasComplete);
    EXPECT_EQ(contentOf(storePath()), previous);
    EXPECT_FALSE(fs::exists(storePath() + ".tmp"));
    EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), 200);

    EXPECT_EQ(restart()->getIntegerForKey("CoinsCount"), 100);
}

TEST_F(UserDefaultTest, ACorruptStoreIsSetAsideAndReadsAsEmpty) {
    const std::string garbage = "<plist><dict><key>CoinsCount</key><integer>5";
    fs::create_directories(folder_);
    std::ofstream(storePath(), std::ios::binary) << garbage;

    EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), 0);
    EXPECT_EQ(contentOf(storePath() + ".corrupt"), garbage);

    store()->setIntegerForKey("CoinsCount", 7);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(restart()->getIntegerForKey("CoinsCount"), 7);
    EXPECT_EQ(contentOf(storePath() + ".corrupt"), garbage);
}

TEST_F(UserDefaultTest, AnEmptyStoreFileReadsAsEmpty) {
    fs::create_directories(folder_);
    std::ofstream(storePath(), std::ios::binary).flush();
    EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), 0);
    EXPECT_FALSE(fs::exists(storePath() + ".corrupt"));
}

TEST_F(UserDefaultTest, FlushFailsQuietlyWhenTheFolderIsGone) {
    UserDefault* current = store();
    current->setIntegerForKey("k", 1);
    fs::remove_all(folder_);
    EXPECT_FALSE(current->flush());
    EXPECT_EQ(current->getIntegerForKey("k"), 1);
}

TEST_F(UserDefaultTest, SetsAndFlushesAreTraced) {
    const std::string tracePath = (fs::current_path() / "store-trace.jsonl").string();
    ASSERT_TRUE(trace::open(tracePath));
    store()->setIntegerForKey("CoinsCount", 12);
    store()->setStringForKey("name", "Ann");
    store()->flush();
    trace::close();

    const std::string lines = contentOf(tracePath);
    EXPECT_NE(lines.find(R"("event":"store.set","key":"CoinsCount","value":12)"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("event":"store.set","key":"name","value":"Ann")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("event":"store.flush")"), std::string::npos) << lines;
}

} // namespace
} // namespace engine
