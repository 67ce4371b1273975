#include "engine/base/Trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::trace {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs from two folders trace the same: a traced text names the folders by
// their aliases, wherever in the text they stand, and only whole folders.
TEST(TraceTest, FoldersAreTracedByTheirAliases) {
    const std::string path = (std::filesystem::temp_directory_path() / "trace-aliases.jsonl").string();
    ASSERT_TRUE(open(path));
    setPathAlias("/run/one/writable/", "<writable>");
    setPathAlias("/run/one/content", "<resources>");
    Event("paths")
        .field("file", "/run/one/writable/AppConfig.plist")
        .field("folder", "/run/one/writable")
        .field("message", "ERROR: /run/one/content/Files/Levels.plist: not a property list")
        .field("other", "/run/one/writable2/x")
        .field("list", std::vector<std::string>{"/run/one/content/a.png", "/elsewhere/b.png"});
    close();
    EXPECT_EQ(readAll(path),
              R"({"frame":0,"event":"paths","file":"<writable>/AppConfig.plist","folder":"<writable>",)"
              R"("message":"ERROR: <resources>/Files/Levels.plist: not a property list","other":"/run/one/writable2/x",)"
              R"("list":["<resources>/a.png","/elsewhere/b.png"]})"
              "\n");
    std::filesystem::remove(path);
}

} // namespace
} // namespace engine::trace
