/*
 * Checks how an argument list turns into a HostOptions. One test reads the defaults from an empty
 * list and then the outcome of a long, valid command line; the other expects malformed lists to
 * return false and leave a reason in the error string. Both go through one helper that puts a
 * program name in front, so the lists hold just what a user would type.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

// The list is taken by value, so inserting the name leaves the caller's list as it was. For
// {"--frames", "3"} the parser gets a count of 3, with the first option at index 1.
bool parse(std::vector<const char*> args, HostOptions& options, std::string& error) {
    args.insert(args.begin(), "host");
    return parseHostOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(HostOptionsTest, DefaultsAndEveryOption) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_EQ(options.frames, 600);
    // Exact float equality holds only if the default is computed in float as well; a double
    // rounded differently would fail here.
    EXPECT_EQ(options.delta, 1.0f / 60.0f);
    EXPECT_EQ(options.resourceRoot, ".");

    ASSERT_TRUE(parse({"--size", "960x640", "--resources", "res", "--writable", "w", "--frames", "3", "--delta",
                       "0.02", "--input", "in.txt", "--trace", "t.jsonl", "--headless", "--screenshot", "0:a.png",
                       "--screenshot", "599:dir/b:c.png", "--clock", "1800000000", "--seed", "42", "--level", "Levels/a.lvplist",
                       "--nodes", "5", "--nodes", "0", "--physics-shapes", "--load-times", "--debug-log", "--store", "s.plist",
                       "--play", "3", "--frame-stats", "stats.jsonl"},
                      options, error))
        << error;
    EXPECT_EQ(options.width, 960);
    EXPECT_EQ(options.height, 640);
    EXPECT_EQ(options.resourceRoot, "res");
    EXPECT_EQ(options.writableDir, "w");
    EXPECT_EQ(options.frames, 3);
    EXPECT_EQ(options.delta, 0.02f);
    EXPECT_EQ(options.inputScript, "in.txt");
    EXPECT_EQ(options.traceFile, "t.jsonl");
    EXPECT_TRUE(options.headless);
    using Shot = std::pair<int64_t, std::string>;
    // A repeated option appends in command-line order, and the first colon alone divides frame
    // from path: "599:dir/b:c.png" gives 599 and "dir/b:c.png".
    EXPECT_EQ(options.screenshots, (std::vector<Shot>{{0, "a.png"}, {599, "dir/b:c.png"}}));
    EXPECT_EQ(options.clockStart, 1800000000.0);
    EXPECT_EQ(options.seed, 42L);
    EXPECT_EQ(options.levelFile, "Levels/a.lvplist");
    // The frames stay in the order given, 5 before 0; they are not sorted.
    EXPECT_EQ(options.nodeFrames, (std::vector<int64_t>{5, 0}));
    EXPECT_TRUE(options.physicsShapes);
    EXPECT_TRUE(options.loadTimes);
    EXPECT_TRUE(options.debugLog);
    EXPECT_EQ(options.storeFile, "s.plist");
    EXPECT_EQ(options.playLevel, 3);
    EXPECT_EQ(options.frameStatsFile, "stats.jsonl");
}

TEST(HostOptionsTest, BadCommandLinesAreRefusedWithAReason) {
    // The cases cover missing values, values out of range, trailing characters such as "1s", and
    // empty paths. --physics-shapes is refused on its own, though the long command line above
    // accepts it together with --nodes.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},         {"--size"},          {"--size", "1280"},     {"--size", "0x720"},
        {"--size", "axb"},   {"--frames", "-1"},  {"--frames", "ten"},    {"--delta", "0"},
        {"--delta", "nan"},  {"--delta", "1s"},   {"--trace", ""},        {"--size", "1280x720x3"},
        {"--screenshot", "599"}, {"--screenshot", "599:"}, {"--screenshot", "x:a.png"}, {"--screenshot", "-1:a.png"},
        {"--clock", "-5"},   {"--clock", "soon"},    {"--level", ""},       {"--nodes", "-1"},
        {"--nodes", "x"},    {"--physics-shapes"}, {"--seed", "-1"},       {"--seed", "1.5"},
        {"--store", ""},     {"--play", "-1"},     {"--play", "first"},
    };
    for (const auto& args : bad) {
        // Fresh objects for each case keep an earlier error text from satisfying the check below.
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace host
