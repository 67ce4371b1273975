// Any file in place of a vehicle's frame tables, under the names the
// elephant and the chicken read: a table that loads is played through
// several passes at frame rates from a stall to a jump, and each frame shown
// is one of the table's, named or not. Nothing crashes.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "actors/VehicleFrames.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace {

void playThrough(const engine::ValueVector& frames) {
    for (float passTime : {0.0f, 0.4f, 1.0f}) {
        FramePass pass;
        pass.restart();
        int passes = 0;
        for (float dt : {1.0f / 60.0f, 0.0f, 0.5f, 1.0f / 30.0f}) {
            for (int frame = 0; frame < 120 && passes < 3; ++frame) {
                pass.play(
                    dt, passTime, frames,
                    [&](const engine::ValueMap& shown) {
                        FUZZ_CHECK(pass.index < frames.size());
                        (void)frameName(shown);
                    },
                    [&] {
                        ++passes;
                        pass.restart();
                    });
            }
        }
    }
}

void loadAndPlay(const std::string& file, std::initializer_list<const char*> keys) {
    VehicleFrameTable table;
    if (!table.load(file, keys)) return;
    for (const char* key : keys) {
        FUZZ_CHECK(!table.frames(key).empty());
        playThrough(table.frames(key));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string file = fuzz::writeInput("frames.plist", data, size);
    loadAndPlay(file, {"Fly", "Jump", "Eat"});
    loadAndPlay(file, {"JumpDown", "JumpUp", "Fly", "Run"});
    return 0;
}
