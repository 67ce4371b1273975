#pragma once

#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The game through its host as a user runs it, on the generated content, in
// a folder of the case's own (named after its suite and case). Runs share the
// writable folder, so a later run is the next launch of the same install.
class HostGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::absolute(std::string(test->test_suite_name()) + "." + test->name()).string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    // Runs the host on the content with the writable folder, a fresh trace of
    // that name and the options; the trace lines come back.
    std::vector<std::string> runGame(const std::string& options, const std::string& traceName = "trace") {
        const std::string trace = folder + "/" + traceName + ".jsonl";
        std::filesystem::remove(trace);
        const HostRun run = runHost("--resources '" + std::string(GAME_CONTENT_DIR) + "' --writable '" + folder +
                                    "/writable' --trace '" + trace + "' " + options);
        EXPECT_EQ(run.exitCode, 0) << options << "\n" << run.output;
        return readLines(trace);
    }

    // The option of an input script of these lines.
    std::string inputOption(const std::string& script) const {
        writeFile(folder + "/input.txt", script);
        return " --input '" + folder + "/input.txt'";
    }
    // The option of a store the game starts from holding these keys.
    std::string storeOption(const std::string& keys) const {
        writeFile(folder + "/store.plist", plist(keys));
        return " --store '" + folder + "/store.plist'";
    }
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
    }

    // The lines that contain the part.
    static std::vector<std::string> having(const std::vector<std::string>& lines, const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    std::string folder;
};
