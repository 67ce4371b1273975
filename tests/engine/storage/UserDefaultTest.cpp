/*
 * Checks that UserDefault keeps its values through restarts, broken files, failed reads and
 * interrupted writes. A test sets values, flushes them to UserDefault.xml and destroys the
 * instance, so that the next getInstance has to read the file again. Other tests write the file by
 * hand first, or use hooks to make an open fail or stop a flush before the new file replaces the
 * old. The instance and the open hook are shared by the whole process, so SetUp and TearDown reset
 * them around each test.
 */
#include "engine/storage/UserDefault.h"

#include "engine/base/Trace.h"
#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstring>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every test starts a store of its own in a fresh writable folder;
// restart() stands for the process being killed and started again.
class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name makes the folder, so tests do not share files, and removing it
        // clears what an earlier run left behind.
        folder_ = fs::current_path() / "store-tests" / info->name();
        fs::remove_all(folder_);
        FileUtils::getInstance()->setWritablePath(folder_.string());
        // Destroying comes after the path is set, so the instance made next starts from the new
        // folder.
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The hook belongs to the class, not to an instance, and would otherwise outlive the test
        // along with whatever its lambda captured.
        UserDefault::setOpenHookForTesting(nullptr);
        UserDefault::destroyInstance();
    }

    static UserDefault* store() { return UserDefault::getInstance(); }
    static UserDefault* restart() {
        // Nothing is flushed here, so values that were only set are lost, as they would be in a
        // kill.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string storePath() const { return (folder_ / "UserDefault.xml").string(); }
    static std::string contentOf(const std::string& path) {
        // Binary mode keeps each byte as stored, which the comparisons with damaged files rely on.
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // A store file holding these coins and levels, as a flush writes it.
    std::string savedProgress(int coins, int levels) {
        store()->setIntegerForKey("CoinsCount", coins);
        store()->setIntegerForKey("LastUnlockedLevelIndex", levels);
        store()->setStringForKey("name", "Ann");
        EXPECT_TRUE(store()->flush());
        // With the instance gone, the next store() reads the file, including any bytes a test puts
        // there in between.
        UserDefault::destroyInstance();
        return contentOf(storePath());
    }
    void writeStoreFile(const std::string& bytes) const {
        // The folder may just have been removed, and the stream would not create it.
        fs::create_directories(folder_);
        std::ofstream(storePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The store's start with its log lines.
    static std::string startLogging() {
        testing::internal::CaptureStderr();
        // The file is read when the instance is created, so its log lines are only caught if no
        // instance exists when this is called.
        store();
        return testing::internal::GetCapturedStderr();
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

    // A null key acts like an absent one when reading, and the set and delete below do nothing.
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
    // The ampersand and angle brackets have a meaning in XML, so they must be escaped on writing
    // and restored on reading.
    store()->setStringForKey("name", "Сергей & <co>");
    EXPECT_EQ(store()->getIntegerForKey("Score_3"), -12);
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store()->getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_TRUE(store()->getBoolForKey("tutorial"));
    EXPECT_EQ(store()->getStringForKey("name"), "Сергей & <co>");

    // The key held an integer before; the string replaces it, and reading it as an integer parses
    // the text to 15.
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
    // XML parsers turn a plain carriage return and line feed into a single line feed, so this
    // value only survives if the carriage return is written in another form.
    store()->setStringForKey("name", "Сергей & <co>\r\n");
    store()->setStringForKey("empty", "");
    ASSERT_TRUE(store()->flush());

    UserDefault* restarted = restart();
    EXPECT_EQ(restarted->getIntegerForKey("CoinsCount"), 1250);
    // Exact equality is meant: the written text must carry enough digits to give back the same
    // float, and the same holds for the double below.
    EXPECT_EQ(restarted->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(restarted->getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_TRUE(restarted->getBoolForKey("tutorial"));
    EXPECT_EQ(restarted->getStringForKey("name"), "Сергей & <co>\r\n");
    // A stored empty string is a value, so the default must not take its place.
    EXPECT_EQ(restarted->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, AStringOfControlBytesCostsNoOtherValue) {
    store()->setIntegerForKey("CoinsCount", 1250);
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. XML 1.0 does not allow such control bytes even as character references, so the store
    // needs another form for them, or the whole file would fail to parse.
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
    // The deletion is as unflushed as the two sets before it, so the restart brings back level 1,
    // neither 2 nor nothing.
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
    // The hook runs once the temporary file is written and before it takes the place of the real
    // one. It looks for the new value there, and returning false gives up the flush as a crash at
    // that point would.
    store()->setBeforeReplaceHookForTesting([&] {
        temporaryWasComplete = contentOf(storePath() + ".tmp").find("200") != std::string::npos;
        return false;
    });
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(temporaryWasComplete);
    EXPECT_EQ(contentOf(storePath()), previous);
    EXPECT_FALSE(fs::exists(storePath() + ".tmp"));
    // The failed flush loses nothing in memory; only the file still holds 100.
    EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), 200);

    EXPECT_EQ(restart()->getIntegerForKey("CoinsCount"), 100);
}

TEST_F(UserDefaultTest, ACorruptStoreIsSetAsideAndReadsAsEmpty) {
    // The text stops inside the integer, so the 5 may be just the start of a longer number and is
    // read as absent, giving 0.
    const std::string garbage = "<plist><dict><key>CoinsCount</key><integer>5";
    fs::create_directories(folder_);
    std::ofstream(storePath(), std::ios::binary) << garbage;

    EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), 0);
    EXPECT_EQ(contentOf(storePath() + ".corrupt"), garbage);

    store()->setIntegerForKey("CoinsCount", 7);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(restart()->getIntegerForKey("CoinsCount"), 7);
    // The later flush writes a new store file and leaves the one set aside untouched.
    EXPECT_EQ(contentOf(storePath() + ".corrupt"), garbage);
}

TEST_F(UserDefaultTest, EachDamagedStoreIsSetAsideUnderANameOfItsOwnAndSaysWhere) {
    // Three kinds of damage: text that is no XML, a well-formed list whose root is an array
    // instead of a dictionary, and bare control bytes.
    const std::vector<std::string> damaged = {"not a property list", "<plist><array/></plist>", "\x01\x02"};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        writeStoreFile(damaged[i]);
        const std::string lines = startLogging();
        // The first name has no number and the next ones count from 2: .corrupt, .corrupt.2,
        // .corrupt.3. No earlier file is overwritten.
        const std::string aside = storePath() + ".corrupt" + (i == 0 ? "" : "." + std::to_string(i + 1));
        EXPECT_THAT(lines,
                    testing::HasSubstr("ERROR: settings store " + storePath() + " is damaged; set aside as " + aside));
        store()->setIntegerForKey("CoinsCount", 150);
        ASSERT_TRUE(store()->flush());
        UserDefault::destroyInstance();
    }
    EXPECT_EQ(contentOf(storePath() + ".corrupt"), damaged[0]);
    EXPECT_EQ(contentOf(storePath() + ".corrupt.2"), damaged[1]);
    EXPECT_EQ(contentOf(storePath() + ".corrupt.3"), damaged[2]);
}

TEST_F(UserDefaultTest, AStoreCutShortKeepsItsCompleteEntriesAndOnlyThose) {
    const std::string whole = savedProgress(5000, 4);
    // The offsets count on the order of the entries, coins, levels, then name, and on one line
    // feed after each closing tag. Each offset points just past a complete entry.
    const std::size_t coinsEnd = whole.find("</integer>") + std::string("</integer>\n").size();
    const std::size_t levelsEnd = whole.find("</integer>", coinsEnd) + std::string("</integer>\n").size();
    const std::size_t nameEnd = whole.find("</string>") + std::string("</string>\n").size();
    struct Case {
        const char* what;
        std::string bytes;
        int coins, levels;
        std::string name;
    };
    // The first cut leaves 50 of 5000, which must read as 0 and not as 50. The second ends right
    // after the nine characters of the opening integer tag, so the level is lost but the coins
    // stay. The last case is different: the document has its end but a bad byte in the middle, and
    // then no entry is kept, not even the coins before the damage.
    const std::vector<Case> cases = {
        {"cut inside the first value", whole.substr(0, whole.find("5000") + 2), 0, 0, ""},
        {"cut inside the second value", whole.substr(0, whole.find("<integer>4") + 9), 5000, 0, ""},
        {"cut after a key", whole.substr(0, whole.find("</key>", coinsEnd) + 7), 5000, 0, ""},
        {"cut after the second entry", whole.substr(0, levelsEnd), 5000, 4, ""},
        {"cut before the document's end", whole.substr(0, nameEnd), 5000, 4, "Ann"},
        {"a bad byte inside a whole document", whole.substr(0, coinsEnd) + "<\x01>" + whole.substr(coinsEnd), 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This also clears the .corrupt file of the case before, so each case starts again with
        // the unnumbered name.
        fs::remove_all(folder_);
        writeStoreFile(c.bytes);
        EXPECT_THAT(startLogging(), testing::HasSubstr("ERROR: settings store " + storePath() + " is damaged"));
        EXPECT_EQ(contentOf(storePath() + ".corrupt"), c.bytes);
        // Kept at once: a kill before the next flush loses nothing more.
        UserDefault* restarted = restart();
        EXPECT_EQ(restarted->getIntegerForKey("CoinsCount"), c.coins);
        EXPECT_EQ(restarted->getIntegerForKey("LastUnlockedLevelIndex"), c.levels);
        EXPECT_EQ(restarted->getStringForKey("name"), c.name);
        EXPECT_FALSE(fs::exists(storePath() + ".corrupt.2")) << "the kept entries read back whole";
        // Without this the next case would find a live instance, and startLogging would neither
        // read the new file nor catch a line.
        UserDefault::destroyInstance();
    }
}

TEST_F(UserDefaultTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    const std::string saved = savedProgress(5000, 4);
    struct Case {
        const char* what;
        int failedOpens;
        int error;
        bool read;
    };
    // One or two failures must be overcome by trying again within a single start; 1000 stands for
    // an error that outlasts the retries.
    const Case cases[] = {
        {"one I/O error", 1, EIO, true},
        {"a permission denied twice", 2, EACCES, true},
        {"an I/O error at every try", 1000, EIO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int failures = 0;
        UserDefault::setOpenHookForTesting([&](const std::string& path) {
            EXPECT_EQ(path, storePath());
            // The hook returns an error number to make this open fail, or 0 to let it through.
            // With 2 failed opens the counts 0 and 1 fail and the third try succeeds.
            return failures++ < c.failedOpens ? c.error : 0;
        });
        const std::string lines = startLogging();
        UserDefault::setOpenHookForTesting(nullptr);
        // The hook is already gone here, so a store that could not be read stays in its non-saving
        // state instead of starting to write once the disk works again.
        EXPECT_EQ(store()->isSaving(), c.read);
        EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), c.read ? 5000 : 0);
        // The error is logged only if all tries fail; a read that succeeds on a retry leaves no
        // such line.
        EXPECT_EQ(lines.find("ERROR: settings store " + storePath() + " cannot be read (" + std::strerror(c.error)) !=
                      std::string::npos,
                  !c.read)
            << lines;

        // A first launch's gift is all this run can have; it must not cost the stored progress.
        store()->setIntegerForKey("CoinsCount", 150);
        EXPECT_EQ(store()->flush(), c.read);
        if (!c.read) {
            EXPECT_EQ(contentOf(storePath()), saved);
        }
        // A file that cannot be opened is not treated as damaged, so it stays in place under its
        // own name.
        EXPECT_FALSE(fs::exists(storePath() + ".corrupt"));
        // After a successful read the new 150 was saved. After a failed one the restart can read
        // the file again and finds the 5000 still there.
        EXPECT_EQ(restart()->getIntegerForKey("CoinsCount"), c.read ? 150 : 5000);
        // Puts the file back to its first state and destroys the instance, so the next case starts
        // from 5000 coins again.
        savedProgress(5000, 4);
    }
}

TEST_F(UserDefaultTest, FlushesInsideAGroupBecomeOneWriteAtItsEnd) {
    store()->setIntegerForKey("CoinsCount", 1000);
    ASSERT_TRUE(store()->flush());
    int writes = 0;
    // Returning true lets the replacement go on, so the hook only counts the writes that reach
    // this step.
    store()->setBeforeReplaceHookForTesting([&] {
        ++writes;
        return true;
    });
    {
        UserDefault::FlushGroup purchase;
        store()->setIntegerForKey("CoinsCount", 600);
        // Inside a group flush reports success although nothing is on disk yet; the write follows
        // when the outermost group ends.
        EXPECT_TRUE(store()->flush());
        {
            UserDefault::FlushGroup nested;
            store()->setIntegerForKey("ItemIndex_00", 1);
            store()->flush();
        }
        EXPECT_EQ(writes, 0) << "an inner group's end writes nothing";
        // The file still holds the old amount, so a kill here would lose both halves of the
        // purchase together and not just one.
        EXPECT_EQ(contentOf(storePath()).find("600"), std::string::npos);
    }
    EXPECT_EQ(writes, 1);
    { UserDefault::FlushGroup nothingAsked; }
    EXPECT_EQ(writes, 1) << "a group whose values never asked for a flush writes nothing";
    UserDefault* restarted = restart();
    EXPECT_EQ(restarted->getIntegerForKey("CoinsCount"), 600);
    EXPECT_EQ(restarted->getIntegerForKey("ItemIndex_00"), 1);
}

TEST_F(UserDefaultTest, AnEmptyStoreFileReadsAsEmpty) {
    fs::create_directories(folder_);
    std::ofstream(storePath(), std::ios::binary).flush();
    EXPECT_EQ(store()->getIntegerForKey("CoinsCount"), 0);
    // A file of zero bytes counts as a new store rather than as damage, so nothing is set aside.
    EXPECT_FALSE(fs::exists(storePath() + ".corrupt"));
}

TEST_F(UserDefaultTest, FlushFailsQuietlyWhenTheFolderIsGone) {
    // The instance has to exist before the folder goes, so that the flush and not the start meets
    // the missing folder.
    UserDefault* current = store();
    current->setIntegerForKey("k", 1);
    fs::remove_all(folder_);
    EXPECT_FALSE(current->flush());
    EXPECT_EQ(current->getIntegerForKey("k"), 1);
}

TEST_F(UserDefaultTest, SetsAndFlushesAreTraced) {
    const std::string tracePath = (fs::current_path() / "store-trace.jsonl").string();
    // Tracing is opened before the first set, as events are only recorded while a trace is open.
    ASSERT_TRUE(trace::open(tracePath));
    store()->setIntegerForKey("CoinsCount", 12);
    store()->setStringForKey("name", "Ann");
    store()->flush();
    // Closing comes before reading, so that the lines are in the file and not still in a buffer.
    trace::close();

    const std::string lines = contentOf(tracePath);
    // The integer appears as a bare number and the string below in quotes, so the trace keeps the
    // type of the value.
    EXPECT_NE(lines.find(R"("event":"store.set","key":"CoinsCount","value":12)"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("event":"store.set","key":"name","value":"Ann")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("event":"store.flush")"), std::string::npos) << lines;
}

} // namespace
} // namespace engine
