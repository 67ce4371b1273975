// Replays a fuzz target's kept inputs through its entry, one by one in name
// order. Each input is named before it runs: a crash ends the process, and
// the last name printed is the input that caused it.

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

// Under AddressSanitizer an allocation past this is a failure, as it is under
// libFuzzer: an input that asks for gigabytes fails here too, though it might
// never touch them. Options given in ASAN_OPTIONS still apply on top.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }

namespace {

std::vector<std::filesystem::path> keptInputs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> inputs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

void replay(const std::filesystem::path& input) {
    std::fprintf(stderr, "replaying %s\n", input.c_str());
    std::ifstream file(input, std::ios::binary);
    ASSERT_TRUE(file) << input;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // libFuzzer hands over a valid pointer even for an empty input.
    const uint8_t none = 0;
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size()), 0) << input;
}

TEST(FUZZ_SUITE, SeedsRunClean) {
    const auto inputs = keptInputs(std::filesystem::path(FUZZ_TARGET_DIR) / "seeds");
    ASSERT_FALSE(inputs.empty()) << "a fuzz target keeps a few seeds";
    for (const auto& input : inputs) replay(input);
}

// An entry drains what it makes: over a long run, objects one input leaves
// in the pool would pile up until memory runs out.
TEST(FUZZ_SUITE, AnInputRunAgainLeavesNothingMoreInThePool) {
    for (const auto& input : keptInputs(std::filesystem::path(FUZZ_TARGET_DIR) / "seeds")) {
        replay(input);
        const std::size_t kept = engine::AutoreleasePool::current().size();
        replay(input);
        EXPECT_EQ(engine::AutoreleasePool::current().size(), kept) << input;
    }
}

TEST(FUZZ_SUITE, EveryInputThatEverFailedRunsClean) {
    for (const auto& input : keptInputs(std::filesystem::path(FUZZ_TARGET_DIR) / "regressions")) replay(input);
}

} // namespace
