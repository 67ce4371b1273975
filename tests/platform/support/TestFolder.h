#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A fresh folder of the running test's own, with a trailing slash. CTest runs
// the cases of one executable side by side in the same working folder, so
// files that a test writes must not be shared with its neighbours.
inline std::string freshTestFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::absolute(std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}
