/*
 * Runs the host as a child process and judges it by its exit code, its printed text and the files
 * it leaves behind. Some tests use the binary without the game, to see the engine alone; others
 * run the game on its real content. Exit code 2 marks an invocation that is refused, 1 a run that
 * failed, and 0 a run that finished, even if it printed complaints. Files with relative paths land
 * in the current directory, which the tests share, so several of them delete old folders before
 * they start.
 */
#include "HostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(HostRunTest, RunsAnEmptySceneForItsFramesAndWritesATrace) {
    // The empty string leaves --headless out, so the second pass draws with GL and must give the
    // same trace as the first.
    for (const char* mode : {"--headless", ""}) {
        SCOPED_TRACE(*mode ? mode : "with GL");
        // Leftovers are removed so that the folder and the trace found afterwards come from this
        // run. The folder asked for is writable/sub, so the host has to create the parent as well.
        std::filesystem::remove_all("writable");
        std::filesystem::remove("run.jsonl");
        writeFile("input.txt", "# every kind, none of which an empty scene needs\n"
                               "3 touch began 1 640 360\n4 touch ended 1 640 360\n5 key back\n"
                               "6 scroll 0 1 10 10\n7 background\n8 foreground\n");
        HostRun run = runHost(std::string(mode) +
                                  " --frames 600 --trace run.jsonl --writable writable/sub --input input.txt",
                              HOST_WITHOUT_GAME_BINARY);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(std::filesystem::is_directory("writable/sub"));
        std::vector<std::string> lines = readLines("run.jsonl");
        // One line in total means that none of the scripted input left an event in the trace. The
        // assertion also guards the index below.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], R"({"frame":0,"event":"scene","name":"Scene"})");
    }
}

TEST(HostRunTest, BadInvocationsExitWithTwoAndTheUsage) {
    writeFile("bad-script.txt", "1 key back\n2 touch began 1 x 3\n");
    // Each message must open the output, with the usage after it. The size case is about area, not
    // a single side: 16384x16384 is 268435456 pixels, sixteen times the 16777216 of 4096x4096.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--headless --bogus", "host: unknown option --bogus"},
        {"--headless --size 12", "host: bad value for --size: 12"},
        {"--headless --input no-such-script.txt", "host: cannot read input script no-such-script.txt"},
        {"--headless --input bad-script.txt", "host: bad-script.txt: line 2:"},
        {"--headless --input .", "host: --input names a folder, not an input script: ."},
        {"--headless --resources no-such-folder", "host: resource root is not a folder: no-such-folder"},
        {"--headless --trace no-such-folder/t.jsonl", "host: cannot write trace file"},
        {"--headless --size 16384x16384", "host: bad value for --size: 16384x16384 (larger than the area of 4096x4096)"},
        {"--headless --clock 1e300", "host: bad value for --clock: 1e300 (seconds from 0 to 253402300799"},
        {"--headless --serve https://time.example.com/ServerTime=no-such-file.txt",
         "host: cannot read the file no-such-file.txt that --serve answers https://time.example.com/ServerTime with"},
        {"--headless --serve https://time.example.com/ServerTime=.", "host: cannot read the file . that --serve"},
    };
    for (const auto& c : cases) {
        HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
        EXPECT_THAT(run.output, HasSubstr("usage: host"));
    }
}

TEST(HostRunTest, SaysWhatItCannotUseAndRunsOnWhereItCan) {
    // The folder has to exist: a missing resource root is refused with exit code 2, while an empty
    // one only draws a message and the run goes on.
    std::filesystem::create_directories("empty-root");
    // /proc refuses new files even to root, as no chmod would.
    HostRun unwritable = runHost("--headless --frames 2 --writable /proc", HOST_WITHOUT_GAME_BINARY);
    EXPECT_EQ(unwritable.exitCode, 0) << unwritable.output;
    EXPECT_THAT(unwritable.output, HasSubstr("host: the writable folder /proc cannot be written"));

    HostRun noContent = runHost("--headless --frames 2 --writable writable --resources empty-root");
    EXPECT_EQ(noContent.exitCode, 0) << noContent.output;
    EXPECT_THAT(noContent.output, HasSubstr("host: the resource root empty-root holds no game content"));
    // Without the game there is no content to miss.
    HostRun engineOnly = runHost("--headless --frames 2 --resources empty-root", HOST_WITHOUT_GAME_BINARY);
    EXPECT_THAT(engineOnly.output, ::testing::Not(HasSubstr("no game content")));
}

TEST(HostRunTest, AScreenLargerThanTheGLCanDrawIsAnError) {
    // 100000x100 is 10000000 pixels, below the area limit of the option parser, so the size passes
    // there and is refused only once GL is asked. That is why the exit code is 1 and not 2.
    HostRun run = runHost("--frames 2 --size 100000x100", HOST_WITHOUT_GAME_BINARY);
    // Without such a display the run ends before the size can be checked against GL, so the test
    // has nothing to judge.
    if (run.output.find("no surfaceless EGL display") != std::string::npos) GTEST_SKIP() << "no EGL here";
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("host: the screen of 100000x100 is larger than this GL can draw"));
}

// The largest resident size of the host processes waited for so far, in KB.
long largestChildKilobytes() {
    // Only children that have been waited for are counted, which pclose in runHost sees to. The
    // figure is a peak over all of them and never falls, so a caller learns about growth from the
    // difference of two readings.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST(HostRunTest, AGLRunOfTheGameKeepsItsMemoryFlat) {
    // Without a frame end the driver kept every frame's commands: tens of KB a frame.
    // AddressSanitizer holds freed memory back (its quarantine), which would read as growth.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    // The setting is appended to keep the options already there, and child processes inherit it.
    // It stays set for the rest of this test process.
    setenv("ASAN_OPTIONS", (std::string(sanitizerOptions ? sanitizerOptions : "") + ":quarantine_size_mb=0").c_str(), 1);
    // The text ends in the option name, so the two runs differ only in the number appended to it.
    const std::string run = std::string("--writable writable --resources '") + GAME_CONTENT_DIR + "' --frames ";
    HostRun shortRun = runHost(run + "300");
    if (shortRun.output.find("no surfaceless EGL display") != std::string::npos) GTEST_SKIP() << "no EGL here";
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.output;
    // The short run has to come first: the reading is a running maximum, and after the long run it
    // could no longer show the smaller peak.
    const long afterShortRun = largestChildKilobytes();
    HostRun longRun = runHost(run + "2400");
    ASSERT_EQ(longRun.exitCode, 0) << longRun.output;
    // The long run draws 2100 frames more, so the 8192 KB allowed come to about 3.9 KB a frame.
    // Keeping even 10 KB a frame would add some 21000 KB and fail.
    EXPECT_LT(largestChildKilobytes() - afterShortRun, 8 * 1024);
}

TEST(HostRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // /proc refuses new files even to root.
    HostRun run = runHost("--frames 3 --screenshot 1:/proc/shot.png --screenshot 2:shot.png", HOST_WITHOUT_GAME_BINARY);
    if (run.output.find("no surfaceless EGL display") != std::string::npos) GTEST_SKIP() << "no EGL here";
    // The failure is remembered until the end: later frames still run, and the exit code reports
    // it.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("host: cannot write the screenshot /proc/shot.png"));
    EXPECT_TRUE(std::filesystem::exists("shot.png")) << "the run goes on to the later screenshots";
}

TEST(HostRunTest, HelpPrintsTheUsageAndSucceeds) {
    HostRun run = runHost("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("--size WxH"));
}

} // namespace

#ifdef HOST_BINARY
// A store file stands for what earlier runs saved: the sixth start opens the
// main menu, and --play opens a run in place of it.
TEST(HostRunTest, TheInitialStoreAndThePlayOptionChooseTheFirstScene) {
    // The store holds an integer, a boolean, a string and a real, so that each of these kinds is
    // seen to load.
    writeFile("store.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             "<key>SHOW_COMICS_COUNTER</key><integer>5</integer>"
                             "<key>HelpDisable</key><true/><key>Name</key><string>diver</string>"
                             "<key>Volume</key><real>0.5</real></dict></plist>\n");
    const struct {
        const char* options;
        const char* firstScene;
    } cases[] = {
        {"", "\"name\":\"MainMenu\""},
        {"--play 5", "\"name\":\"SubmarineLayer\""},
    };
    for (const auto& c : cases) {
        // A fresh folder keeps anything saved by the previous case from choosing the scene in this
        // one.
        std::filesystem::remove_all("store-writable");
        HostRun run = runHost(std::string("--headless --frames 2 --trace store.jsonl --writable store-writable ") +
                              "--resources '" + GAME_CONTENT_DIR + "' --store store.plist " + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> lines = readLines("store.jsonl");
        ASSERT_FALSE(lines.empty());
        // Store values are traced ahead of any scene. HelpDisable comes first although
        // SHOW_COMICS_COUNTER leads in the file, so file order is not kept, and a true is traced
        // as 1.
        EXPECT_EQ(lines[0], R"({"frame":0,"event":"store.set","key":"HelpDisable","value":1})");
        EXPECT_THAT(lines, ::testing::Contains(HasSubstr(R"("key":"Name","value":"diver")")));
        EXPECT_THAT(lines, ::testing::Contains(HasSubstr(R"("key":"Volume","value":0.5)")));
        // The scene lines are joined so that one search covers them all; with no scene event the
        // text stays empty and the check fails.
        std::string scenes;
        for (const std::string& line : lines) {
            if (line.find("\"event\":\"scene\"") != std::string::npos) scenes += line;
        }
        EXPECT_THAT(scenes, HasSubstr(c.firstScene)) << c.options;
    }

    // This file is well formed but holds an array, a kind of value absent from the store above.
    // Like a missing file, it must end the run with exit code 2 and be named in the output.
    writeFile("bad-store.plist", "<plist version=\"1.0\"><dict><key>List</key><array/></dict></plist>\n");
    // A level the table does not hold: the game goes back to its menu, and
    // the host says the run it was asked for did not happen.
    HostRun outside = runHost(std::string("--headless --frames 2 --writable store-writable --resources '") +
                              GAME_CONTENT_DIR + "' --play 99");
    // The number itself is a valid option value; the failure comes when the game looks the level
    // up, hence 1 and not 2.
    EXPECT_EQ(outside.exitCode, 1) << outside.output;
    EXPECT_THAT(outside.output, HasSubstr("ERROR: level 99 is not in the level table"));
    EXPECT_THAT(outside.output, HasSubstr("host: the run of level 99 cannot be opened"));
    for (const char* store : {"no-such-store.plist", "bad-store.plist"}) {
        HostRun run = runHost(std::string("--headless --frames 1 --writable store-writable --resources '") +
                              GAME_CONTENT_DIR + "' --store " + store);
        EXPECT_EQ(run.exitCode, 2) << store;
        EXPECT_THAT(run.output, HasSubstr(store));
    }
}

// A relative writable folder is the current directory's, also for what the
// game reads back from it: the served configuration is kept there.
TEST(HostRunTest, ARelativeWritableFolderKeepsWhatIsDownloadedIntoIt) {
    // With the folder gone beforehand, a file found in it later must have been written by this
    // run.
    std::filesystem::remove_all("relative-writable");
    // --serve pairs an address with a local file, so the configuration request is answered from
    // the content folder.
    HostRun run = runHost(std::string("--headless --frames 30 --clock 1700000000 --writable relative-writable "
                                      "--resources '") + GAME_CONTENT_DIR +
                          "' --serve 'https://config.example.com/apps/Morvantis/android/AppConfig.plist=" +
                          GAME_CONTENT_DIR + "/Files/AppConfig.plist'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists("relative-writable/AppConfig.plist"));
}

// A save that cannot be written is told, naming the store file.
TEST(HostRunTest, ASaveThatFailsIsLogged) {
    HostRun run = runHost(std::string("--headless --frames 2 --writable /proc --resources '") + GAME_CONTENT_DIR + "'");
    // A failed save is only logged and leaves the exit code at 0, unlike a screenshot that cannot
    // be written.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("ERROR: cannot write \"/proc/UserDefault.xml\""));
}

// Without a Java side every call fails to find one: the host says so once,
// and the bridge's line for each call shows only when asked for; the trace
// names the writable folder, not where it is on this machine.
TEST(HostRunTest, TheMissingJavaSideIsSaidOnceAndTracedPathsNameTheirFolder) {
    // Clock and seed are fixed so that two runs can be compared line by line; only the folder
    // names differ.
    const std::string game =
        std::string("--headless --frames 120 --clock 1700000000 --seed 1 --resources '") + GAME_CONTENT_DIR + "'";
    for (const char* folder : {"java-one", "java-two"}) {
        std::filesystem::remove_all(folder);
        HostRun run = runHost(game + " --writable " + folder + " --trace " + folder + ".jsonl");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // First and last position agree when the phrase occurs once, but also when it is absent,
        // since both searches then return npos. The next check rules out the second case.
        EXPECT_EQ(run.output.find("no Java side"), run.output.rfind("no Java side")) << run.output;
        EXPECT_THAT(run.output, HasSubstr("no Java side"));
        EXPECT_THAT(run.output, Not(HasSubstr("Failed to get the JNI environment"))) << run.output;
    }
    const std::vector<std::string> one = readLines("java-one.jsonl");
    // A trace that spelled out its own writable folder would hold java-one in one file and
    // java-two in the other, and the comparison would fail.
    EXPECT_EQ(one, readLines("java-two.jsonl"));
    EXPECT_THAT(one, ::testing::Contains(HasSubstr("\"<writable>/AppConfig.plist.download\"")));
    HostRun debug = runHost(game + " --writable java-one --debug-log");
    EXPECT_THAT(debug.output, HasSubstr("Failed to get the JNI environment"));
}
#endif
