#include "NativeMethods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// The symbols the shared library defines and exports, as the dynamic
// linker (and so the JVM's native lookup) sees them.
std::set<std::string> exportedSymbols(const std::string& library) {
    std::set<std::string> symbols;
    FILE* listing = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    if (!listing) return symbols;
    char line[1024];
    while (std::fgets(line, sizeof line, listing)) {
        std::string entry(line);
        if (!entry.empty() && entry.back() == '\n') entry.pop_back();
        const std::size_t name = entry.rfind(' ');
        symbols.insert(entry.substr(name == std::string::npos ? 0 : name + 1));
    }
    pclose(listing);
    return symbols;
}

TEST(ExportedNativesTest, EveryNativeIsExportedUnderItsJavaName) {
    const std::set<std::string> symbols = exportedSymbols(GAME_LIBRARY);
    ASSERT_FALSE(symbols.empty()) << "nm found nothing in " << GAME_LIBRARY;
    EXPECT_TRUE(symbols.count("JNI_OnLoad"));
    for (const NativeMethod& method : nativeMethods()) {
        EXPECT_TRUE(symbols.count(jniSymbolName(method))) << jniSymbolName(method);
    }
}

// Nothing else leaks out of the library: the engine and the game stay
// inside, so the app cannot bind to them or clash with another library.
TEST(ExportedNativesTest, OnlyTheLoadHookAndTheNativesAreExported) {
    const std::set<std::string> symbols = exportedSymbols(GAME_LIBRARY);
    ASSERT_FALSE(symbols.empty()) << "nm found nothing in " << GAME_LIBRARY;
    for (const std::string& symbol : symbols) {
        EXPECT_TRUE(symbol == "JNI_OnLoad" || symbol.rfind("Java_", 0) == 0) << symbol << " is exported";
    }
    EXPECT_EQ(symbols.size(), nativeMethods().size() + 1);
}

TEST(ExportedNativesTest, SymbolNamesFollowTheJniRule) {
    EXPECT_EQ(jniSymbolName({"com/downloadmanager/DownloadManagerNeitive", "setDownloadComplate", "(III)V", nullptr}),
              "Java_com_downloadmanager_DownloadManagerNeitive_setDownloadComplate");
}

} // namespace
