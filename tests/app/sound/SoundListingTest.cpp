/*
 * Checks what a level preload does to packaged sounds whose list comes from a scripted Java side:
 * the comma-separated answer and the plist are set up before the manager is first used, then the
 * engine calls of one preload are compared in order.
 */
#include "SoundFixture.h"

#include "JavaSide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueVector;
using engine::testing::TracedSound;
using ::testing::Contains;
using ::testing::ElementsAre;

// The sound manager takes the package's sound files from the app's Java
// side, as the packaged assets are only listed there.
class SoundListingTest : public SoundFixture {
protected:
    void SetUp() override {
        java.reset();
        SoundFixture::SetUp();
    }

    javaside::JavaSide& java = javaside::JavaSide::start();
};

TEST_F(SoundListingTest, PreloadingFirstDropsEveryPackagedSoundButTheMenuMusic) {
    java.answer("getContentsOfDirectoryAtPath", "Sounds/Coin_1.mp3,Sounds/Bg/menu.mp3,Sounds/Menu_BG.wav");
    writeSoundsPlist({{"CarSounds", ValueVector{Value(ValueVector{Value("Sounds/Rocket_Launch_1.mp3")})}},
                      {"LevelSounds", ValueVector{Value(ValueVector{Value("Sounds/Bg/level-1.mp3")})}}});
    sound();
    // Empties the trace of whatever making the manager caused, so the exact list below holds the
    // preload's calls alone: uncaches in the order of the Java answer, then the car's list, then
    // the level's.
    calls();

    sound().preloadSoundsForLevel(0);
    EXPECT_THAT(calls(), ElementsAre(TracedSound{"uncache", "Sounds/Coin_1.mp3"},
                                     TracedSound{"uncache", "Sounds/Menu_BG.wav"},
                                     TracedSound{"preload", "Sounds/Rocket_Launch_1.mp3"},
                                     TracedSound{"preload", "Sounds/Bg/level-1.mp3"}));
    EXPECT_THAT(java.takeCalls(), Contains("getContentsOfDirectoryAtPath(Sounds)"));
}

} // namespace
