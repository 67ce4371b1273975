/*
 * Tests file lookup, reading, writing and error reporting against real files in a folder made for
 * each test. The FileUtils under test is one shared instance whose root, search folders and
 * writable path survive from test to test, so the fixture sets all three again before each one.
 * Tests put files on disk directly, behind the instance, and then ask it for paths or contents.
 * Where messages matter, a helper runs the read while collecting stderr and the trace file, and
 * sorts out the errors.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Trace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh resource tree under the working directory:
//   root/a.txt root/b.txt root/hd/a.txt root/sd/c.txt root/Files/x.plist  elsewhere/abs.txt
class FileUtilsTest : public testing::Test {
protected:
    // The folder is named after the running test and wiped at the start, so files left by an
    // earlier run cannot affect the result. Nothing removes it afterwards.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        base_ = fs::current_path() / "files-tests" / info->name();
        fs::remove_all(base_);
        // Ends with a slash, so the expectations can append relative names directly.
        root_ = (base_ / "root").string() + "/";
        put("root/a.txt", "root a");
        put("root/b.txt", "root b");
        put("root/hd/a.txt", "hd a");
        put("root/sd/c.txt", "sd c");
        put("elsewhere/abs.txt", "absolute");
        files()->setDefaultResourceRootPath(root_);
        files()->setSearchPaths({});
        // Passed without a trailing slash; getWritablePath is expected to return it with one.
        files()->setWritablePath((base_ / "writable").string());
    }

    static FileUtils* files() { return FileUtils::getInstance(); }

    std::string path(const std::string& relative) const { return (base_ / relative).string(); }

    // Writes past FileUtils, so its remembered lookups learn nothing of the new file. The parent
    // folders are made as needed.
    void put(const std::string& relative, const std::string& bytes) const {
        fs::create_directories(fs::path(path(relative)).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next line runs. Binary mode keeps the bytes as given.
        std::ofstream(path(relative), std::ios::binary) << bytes;
    }

    fs::path base_;
    std::string root_;
};

TEST_F(FileUtilsTest, SearchFoldersAreTriedInOrderWithTheRootLast) {
    files()->setSearchPaths({"hd", "sd", path("elsewhere")});
    // Relative folders are taken below the root, absolute ones stand as they are, each gets a
    // trailing slash, and the root is added last.
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{root_ + "hd/", root_ + "sd/", path("elsewhere") + "/", root_}));

    const std::pair<const char*, std::string> lookups[] = {
        {"a.txt", root_ + "hd/a.txt"},       // the first folder wins over the root
        {"b.txt", root_ + "b.txt"},          // only the root has it
        {"c.txt", root_ + "sd/c.txt"},       // a later folder
        {"abs.txt", path("elsewhere/abs.txt")},  // an absolute search folder
        {"missing.txt", ""},
        {"", ""},
        {"hd", ""},                          // folders are not files
    };
    // Not found is an empty string, so a missing file, an empty name and a folder all give the
    // same answer.
    for (const auto& [name, expected] : lookups) EXPECT_EQ(files()->fullPathForFilename(name), expected) << name;
}

TEST_F(FileUtilsTest, AbsoluteNamesStandAsTheyAreWhenTheyExist) {
    EXPECT_EQ(files()->fullPathForFilename(path("elsewhere/abs.txt")), path("elsewhere/abs.txt"));
    // An absolute name that does not exist gives an empty string rather than the name itself.
    EXPECT_EQ(files()->fullPathForFilename(path("elsewhere/none.txt")), "");
    EXPECT_TRUE(files()->isFileExist(path("elsewhere/abs.txt")));
    EXPECT_FALSE(files()->isFileExist(path("elsewhere")));
}

TEST_F(FileUtilsTest, AddSearchPathAppendsBeforeTheRootOrGoesFirst) {
    files()->addSearchPath("sd");
    // The flag puts the folder first: the list goes from sd, root to hd, sd, root, and a.txt now
    // comes from hd.
    files()->addSearchPath("hd", true);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{root_ + "hd/", root_ + "sd/", root_}));
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), root_ + "hd/a.txt");

    // Naming the root explicitly puts it where it is named, once.
    files()->setSearchPaths({path("root"), "hd"});
    // Since the root was named, it is not appended a second time. It now stands before hd, so
    // a.txt resolves to the root's copy.
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{root_, root_ + "hd/"}));
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), root_ + "a.txt");
}

TEST_F(FileUtilsTest, RememberedLookupsAreForgottenOnPurgeAndOnChanges) {
    files()->setSearchPaths({"hd"});
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), root_ + "b.txt");
    put("root/hd/b.txt", "hd b");  // behind the cache's back
    // The old answer is expected here: hd now has its own b.txt, but the lookup made above is
    // still remembered.
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), root_ + "b.txt");
    files()->purgeCachedEntries();
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), root_ + "hd/b.txt");

    // No purge is needed this time, because a removal through FileUtils drops the remembered path
    // itself.
    EXPECT_TRUE(files()->removeFile(root_ + "hd/b.txt"));
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), root_ + "b.txt");

    // A new root also invalidates what was remembered: b.txt does not exist below elsewhere, so
    // the earlier path must not come back.
    files()->setDefaultResourceRootPath(path("elsewhere"));
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename("abs.txt"), path("elsewhere/abs.txt"));
}

TEST_F(FileUtilsTest, ReadsGiveContentOrEmptyWhenMissing) {
    // The length has to be given. Built from the literal alone, the string would end at its first
    // zero byte and be empty.
    const std::string binary("\x00\x01\xff\x00", 4);
    put("root/bin.dat", binary);
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "root a");
    EXPECT_EQ(files()->getDataFromFile("bin.dat"), (std::vector<unsigned char>{0x00, 0x01, 0xff, 0x00}));
    EXPECT_EQ(files()->getFileSize("bin.dat"), 4);

    EXPECT_EQ(files()->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("missing.txt").empty());
    // The size of -1 tells a missing file from an empty one, which the empty string and vector
    // above cannot do.
    EXPECT_EQ(files()->getFileSize("missing.txt"), -1);
    EXPECT_FALSE(files()->isFileExist("missing.txt"));
    EXPECT_TRUE(files()->isFileExist("a.txt"));

    EXPECT_TRUE(files()->isDirectoryExist("hd"));
    EXPECT_TRUE(files()->isDirectoryExist(path("elsewhere")));
    EXPECT_FALSE(files()->isDirectoryExist("a.txt"));
    EXPECT_FALSE(files()->isDirectoryExist("nowhere"));
}

TEST_F(FileUtilsTest, PropertyListsReadThroughTheSearchFolders) {
    // Each list exists in one folder only, this one below hd and the next below the root, so the
    // two reads show that a name with a subfolder also goes through the search order.
    put("root/hd/Files/list.plist", "<plist><array><integer>1</integer></array></plist>");
    put("root/Files/map.plist", "<plist><dict><key>k</key><string>v</string></dict></plist>");
    files()->setSearchPaths({"hd"});
    EXPECT_EQ(files()->getValueVectorFromFile("Files/list.plist"), ValueVector{1});
    EXPECT_EQ(files()->getValueMapFromFile("Files/map.plist"), (ValueMap{{"k", "v"}}));
    // The file is a valid list, but its top level is an array, so asking for a map gives an empty
    // one.
    EXPECT_TRUE(files()->getValueMapFromFile("Files/list.plist").empty());
    EXPECT_TRUE(files()->getValueMapFromFile("Files/missing.plist").empty());

    const std::string text = "<plist><dict><key>n</key><integer>3</integer></dict></plist>";
    EXPECT_EQ(files()->getValueMapFromData(text.data(), text.size()), (ValueMap{{"n", 3}}));
    // A null pointer gives an empty map even with a length of 10.
    EXPECT_TRUE(files()->getValueMapFromData(nullptr, 10).empty());
}

// The log lines, and the trace's "error" events, of what a read wrote.
struct Said {
    std::vector<std::string> errors;
    std::vector<std::string> traced;
};

// Runs the read with stderr captured and a trace open, then returns the error lines of both. The
// path is reused from call to call, and callers count exactly one traced error, so they rely on
// opening a trace to start its file anew.
template <class Read>
Said whatIsSaid(const std::string& tracePath, Read read) {
    trace::open(tracePath);
    testing::internal::CaptureStderr();
    read();
    const std::string log = testing::internal::GetCapturedStderr();
    // Closed before the file is read back below, so that everything written is there.
    trace::close();
    Said said;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 is a prefix test: lines that merely contain the word further in
        // are not counted.
        if (line.rfind("ERROR:", 0) == 0) said.errors.push_back(line);
    }
    std::ifstream traced(tracePath);
    for (std::string line; std::getline(traced, line);) {
        // Compares text and does not parse JSON, so it depends on the trace writing this pair
        // without spaces.
        if (line.find("\"event\":\"error\"") != std::string::npos) said.traced.push_back(line);
    }
    return said;
}

TEST_F(FileUtilsTest, EveryPropertyListThatCannotBeUsedGetsOneErrorLineNamingItAndWhy) {
    const std::string whole = "<plist><dict><key>k</key><string>value</string></dict></plist>";
    put("root/Files/empty.plist", "");
    // The text has 62 characters, so half of it is 31 and the file ends inside the opening string
    // tag, after "<strin".
    put("root/Files/cut.plist", whole.substr(0, whole.size() / 2));
    put("root/Files/list.plist", "<plist><array><integer>1</integer></array></plist>");
    put("root/Files/text.plist", "not a property list at all");
    // A folder with the name of a list, which has to be reported like a missing file.
    fs::create_directories(path("root/Files/folder.plist"));
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"Files/missing.plist", "not found"},
        {"Files/folder.plist", "not found"},
        {"Files/empty.plist", "is empty"},
        {"Files/cut.plist", "is damaged: no dictionary could be read"},
        {"Files/list.plist", "is damaged: no dictionary could be read"},
        {"Files/text.plist", "is damaged: no dictionary could be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Said said = whatIsSaid(path("trace.jsonl"), [&] { EXPECT_TRUE(files()->getValueMapFromFile(c.file).empty()); });
        // Stops the test if the count is wrong, because the next lines index the first element.
        ASSERT_EQ(said.errors.size(), 1u);
        EXPECT_NE(said.errors[0].find(c.file), std::string::npos) << said.errors[0];
        EXPECT_NE(said.errors[0].find(c.why), std::string::npos) << said.errors[0];
        ASSERT_EQ(said.traced.size(), 1u);
        EXPECT_NE(said.traced[0].find(c.why), std::string::npos) << said.traced[0];
    }
    // This file was already reported above as a dictionary. Asking for an array is a separate
    // fault, so it is still reported, with wording that names the array.
    Said asArray = whatIsSaid(path("trace.jsonl"), [&] { files()->getValueVectorFromFile("Files/cut.plist"); });
    ASSERT_EQ(asArray.errors.size(), 1u);
    EXPECT_NE(asArray.errors[0].find("no array could be read"), std::string::npos) << asArray.errors[0];

    // A fault already said is not said again; a file that reads says
    // nothing, also when its dictionary is empty.
    put("root/Files/none.plist", "<plist><dict/></plist>");
    // Starts with an entry, so finding it empty at the end shows that the reads replaced the old
    // content.
    ValueMap none{{"x", 1}};
    Said quiet = whatIsSaid(path("trace.jsonl"), [&] {
        EXPECT_FALSE(files()->readValueMapFromFile("Files/cut.plist", none));
        EXPECT_TRUE(files()->readValueMapFromFile("Files/none.plist", none));
    });
    EXPECT_TRUE(none.empty());
    // The message is evaluated only when the check fails, so errors[0] is not read from an empty
    // vector.
    EXPECT_TRUE(quiet.errors.empty()) << quiet.errors[0];
}

TEST_F(FileUtilsTest, AWriteThatFailsSaysWhichFileAndWhy) {
    // The folders above the file do not exist, and a write does not create them.
    const std::string target = path("writable") + "/no/such/folder/file.txt";
    Said said = whatIsSaid(path("trace.jsonl"), [&] { EXPECT_FALSE(files()->writeStringToFile("x", target)); });
    ASSERT_EQ(said.errors.size(), 1u);
    EXPECT_NE(said.errors[0].find("cannot write \"" + target + "\": No such file or directory"), std::string::npos)
        << said.errors[0];
    EXPECT_EQ(said.traced.size(), 1u);
}

TEST_F(FileUtilsTest, WritesReplaceFilesWholeAndLeaveNoTemporary) {
    const std::string folder = files()->getWritablePath();
    ASSERT_EQ(folder, path("writable") + "/");
    EXPECT_TRUE(fs::is_directory(folder));

    const ValueMap map{{"Level", 3}, {"Name", "dive"}};
    ASSERT_TRUE(files()->writeValueMapToFile(map, folder + "state.plist"));
    EXPECT_EQ(files()->getValueMapFromFile(folder + "state.plist"), map);
    ASSERT_TRUE(files()->writeValueVectorToFile({1, 2}, folder + "list.plist"));
    EXPECT_EQ(files()->getValueVectorFromFile(folder + "list.plist"), (ValueVector{1, 2}));

    // The second write is shorter than the first. If it only overwrote the start of the file, the
    // result would be "2ndst" instead of "2nd".
    ASSERT_TRUE(files()->writeStringToFile("first", folder + "text.txt"));
    ASSERT_TRUE(files()->writeDataToFile({'2', 'n', 'd'}, folder + "text.txt"));
    EXPECT_EQ(files()->getStringFromFile(folder + "text.txt"), "2nd");

    EXPECT_FALSE(files()->writeStringToFile("x", folder + "no/such/folder/file.txt"));
    EXPECT_FALSE(files()->writeStringToFile("x", ""));
    // Looks at the folder after successful and failed writes alike, so a temporary left directly
    // in it by either would show.
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST_F(FileUtilsTest, FolderAndFileManagement) {
    const std::string nested = path("made/one/two");
    EXPECT_TRUE(files()->createDirectory(nested));
    EXPECT_TRUE(files()->createDirectory(nested + "/"));  // already there
    EXPECT_TRUE(fs::is_directory(nested));
    // abs.txt is a file, so no folder can be made below it.
    EXPECT_FALSE(files()->createDirectory(path("elsewhere/abs.txt/sub")));

    EXPECT_TRUE(files()->renameFile(path("elsewhere/abs.txt"), nested + "/moved.txt"));
    EXPECT_EQ(files()->getStringFromFile(nested + "/moved.txt"), "absolute");
    // The file was moved by the rename above, so a second rename and a removal both have to fail.
    EXPECT_FALSE(files()->renameFile(path("elsewhere/abs.txt"), nested + "/again.txt"));
    EXPECT_FALSE(files()->removeFile(path("elsewhere/abs.txt")));
}

TEST_F(FileUtilsTest, TheWritableFolderDefaultsBelowTheCurrentDirectory) {
    // An empty path selects the default. That folder lies outside the one made for this test, so
    // SetUp does not wipe it.
    files()->setWritablePath("");
    const std::string folder = files()->getWritablePath();
    EXPECT_EQ(folder, (fs::current_path() / "writable").string() + "/");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileUtilsTest, LookupsAndReadsAreSafeFromWorkerThreads) {
    files()->setSearchPaths({"hd", "sd"});
    std::vector<std::thread> workers;
    // Atomic because four threads may raise it. The workers only count, and the check is made once
    // on the main thread.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&wrong] {
            for (int i = 0; i < 500; ++i) {
                if (files()->getStringFromFile("c.txt") != "sd c") ++wrong;
                if (!files()->isFileExist("a.txt")) ++wrong;
            }
        });
    }
    // Empties the cache while the workers look files up, so they keep refilling it at the same
    // time as it is cleared.
    for (int i = 0; i < 500; ++i) files()->purgeCachedEntries();
    // Joining comes before the count is read, and before the vector goes: destroying a thread that
    // is still joinable ends the program.
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace engine
