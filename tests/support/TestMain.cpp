// Test entry point. CTest runs every case as a process of its own, several at
// once, all in the executable's working folder; under CTest (which sets
// GAME_TEST_CASE_FOLDERS) each case moves into a fresh folder of its own
// first, so files one case writes never meet another's. Run by hand, a test
// stays in the current folder.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string caseFolderName(int argc, char** argv) {
    static constexpr const char* kFilter = "--gtest_filter=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFilter, std::strlen(kFilter)) != 0) continue;
        std::string name = argv[i] + std::strlen(kFilter);
        for (char& c : name) {
            const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
            if (!plain) c = '_';
        }
        return name;
    }
    return "all";
}

void enterCaseFolder(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::current_path() / caseFolderName(argc, argv);
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (!error) fs::current_path(folder, error);
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("GAME_TEST_CASE_FOLDERS")) enterCaseFolder(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
