#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

// A fresh folder of the running test's own, with a trailing slash. Run by
// hand, all cases of an executable share one working folder, so files that a
// case writes must not meet its neighbours'. The '/' of a parameterised
// case's name would nest the folder under its table's, so it becomes '_'.
inline std::string freshTestFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path folder = std::filesystem::absolute(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}
