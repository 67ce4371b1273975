/*
 * Checks the audio engine's bookkeeping of sounds, such as state, clock, volume, cached lengths
 * and callbacks, with file lengths supplied by the fixture. The engine is used through static
 * calls, so its state is shared between tests and is cleared with end() before and after each.
 * Playing starts a sound, frames of 0.1 s move its clock, and a sound that does not loop ends when
 * the clock reaches its length. From then on its id is unknown, which shows as State::ERROR.
 */
#include "engine/audio/AudioEngine.h"

#include "tests/engine/audio/SoundTrace.h"
#include "tests/engine/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using State = AudioEngine::AudioState;

// Files and their lengths in seconds; anything else cannot be read.
class AudioEngineTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clears whatever sounds and lengths came before, so that ids and read counts start from a
        // known state.
        AudioEngine::end();
        AudioEngine::setLengthReader([this](const std::string& path) {
            // Counted before the lookup, so that failed reads count as well.
            ++reads[path];
            auto found = lengths.find(path);
            // A negative length means unreadable, which is not the same as 0, a file that can be
            // read but holds no sound.
            return found == lengths.end() ? -1.0f : found->second;
        });
    }
    void TearDown() override {
        // Done while the fixture's director is still there, before the base class takes it down.
        AudioEngine::end();
        EngineFixture::TearDown();
    }

    // Frames of 0.1 s.
    void runTenths(int tenths) { runFrames(tenths, 0.1f); }

    // A test may add an entry later to let a file appear.
    std::map<std::string, float> lengths{{"half.wav", 0.5f}, {"long.mp3", 10.0f}, {"silent.wav", 0.0f}};
    std::map<std::string, int> reads;
};

TEST_F(AudioEngineTest, AOneShotRunsItsLengthThenCallsBackOnceAndIsForgotten) {
    std::vector<std::pair<int, std::string>> finished;
    const int id = AudioEngine::play2d("half.wav", false, 0.5f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, [&](int ended, const std::string& path) { finished.emplace_back(ended, path); });
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 0.5f);

    runTenths(4);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.4f, 1e-5f);
    EXPECT_TRUE(finished.empty());

    // The fifth tenth brings the clock to 0.5 s, the full length: the callback runs in that frame
    // and the id is forgotten.
    runTenths(1);
    EXPECT_THAT(finished, ElementsAre(std::pair<int, std::string>(id, "half.wav")));
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);

    // More frames must not bring a second call.
    runTenths(3);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, PausedSoundsHoldStillAndLoopsWrapWithoutCallingBack) {
    int calls = 0;
    const int paused = AudioEngine::play2d("half.wav");
    const int loop = AudioEngine::play2d("half.wav", true);
    AudioEngine::setFinishCallback(loop, [&](int, const std::string&) { ++calls; });
    runTenths(2);
    AudioEngine::pause(paused);
    // The loop has now run 1.2 s; with a length of 0.5 s that is two wraps and 0.2 s, and the
    // wraps do not count as finishing.
    runTenths(10);

    EXPECT_EQ(AudioEngine::getState(paused), State::PAUSED);
    EXPECT_NEAR(AudioEngine::getCurrentTime(paused), 0.2f, 1e-5f);
    EXPECT_EQ(AudioEngine::getState(loop), State::PLAYING);
    EXPECT_NEAR(AudioEngine::getCurrentTime(loop), 0.2f, 1e-4f);
    EXPECT_EQ(calls, 0);

    AudioEngine::resume(paused);
    // 0.2 s before the pause and 0.3 s now make up the whole length, so the second spent paused
    // did not count.
    runTenths(3);
    EXPECT_EQ(AudioEngine::getState(paused), State::ERROR);
}

TEST_F(AudioEngineTest, StoppedSoundsDoNotCallBack) {
    int calls = 0;
    const int stopped = AudioEngine::play2d("half.wav");
    const int others[] = {AudioEngine::play2d("half.wav"), AudioEngine::play2d("long.mp3")};
    for (int id : {stopped, others[0], others[1]}) {
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    }
    AudioEngine::stop(stopped);
    AudioEngine::stopAll();
    // Long enough for both short sounds to have ended by themselves, had they not been stopped.
    runTenths(20);
    EXPECT_EQ(calls, 0);
    // The 10 s sound could not have run out in 2 s, so stopAll() must have ended it.
    EXPECT_EQ(AudioEngine::getState(others[1]), State::ERROR);
}

TEST_F(AudioEngineTest, PauseAllAndResumeAllCoverEverySound) {
    const int a = AudioEngine::play2d("long.mp3");
    const int b = AudioEngine::play2d("long.mp3", true);
    // Paused on its own first: resumeAll() makes no difference between this and a sound paused by
    // pauseAll().
    AudioEngine::pause(b);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(a), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(b), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(a), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(b), State::PLAYING);
}

TEST_F(AudioEngineTest, AFinishCallbackMayStartTheNextSound) {
    int next = AudioEngine::INVALID_AUDIO_ID;
    const int first = AudioEngine::play2d("half.wav");
    // The callback adds a sound while the engine is still dealing with the one that ended, so the
    // engine's list of sounds changes in the middle of a frame.
    AudioEngine::setFinishCallback(first, [&](int, const std::string&) { next = AudioEngine::play2d("half.wav"); });
    runTenths(6);
    ASSERT_NE(next, AudioEngine::INVALID_AUDIO_ID);
    // The new sound gets an id of its own, so the old id cannot be taken for it.
    EXPECT_NE(next, first);
    EXPECT_EQ(AudioEngine::getState(next), State::PLAYING);
    // The second sound ran for at most one of the first six tenths, so six more take it past its
    // 0.5 s.
    runTenths(6);
    EXPECT_EQ(AudioEngine::getState(next), State::ERROR);
}

TEST_F(AudioEngineTest, AnEmptyFileEndsOnTheFirstFrameUnlessItLoops) {
    const int once = AudioEngine::play2d("silent.wav");
    // With a length of 0 there is nothing to wrap around, so the loop stays at time 0 and goes on
    // until it is stopped.
    const int loop = AudioEngine::play2d("silent.wav", true);
    runTenths(2);
    EXPECT_EQ(AudioEngine::getState(once), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(loop), State::PLAYING);
    EXPECT_EQ(AudioEngine::getCurrentTime(loop), 0.0f);
}

TEST_F(AudioEngineTest, UnreadableFilesGiveNoSound) {
    EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, UnknownIdsAreHarmless) {
    const int ended = AudioEngine::play2d("half.wav");
    runTenths(7);
    // Three ways to be unknown: the value for no sound, an id whose sound has ended, and one that
    // was never given out.
    for (int id : {AudioEngine::INVALID_AUDIO_ID, ended, 9999}) {
        SCOPED_TRACE(id);
        AudioEngine::stop(id);
        AudioEngine::pause(id);
        AudioEngine::resume(id);
        AudioEngine::setVolume(id, 0.5f);
        // Fails the test if it is ever called; the frames after the loop give it the chance.
        AudioEngine::setFinishCallback(id, [](int, const std::string&) { FAIL(); });
        EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);
        EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
        EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::TIME_UNKNOWN);
        EXPECT_EQ(AudioEngine::getCurrentTime(id), 0.0f);
    }
    runTenths(2);
}

// The limits hold on both ways in, at the start of a sound and in setVolume(): -0.02 becomes 0 and
// 1.5 becomes 1.
TEST_F(AudioEngineTest, VolumesAreHeldBetweenSilenceAndFull) {
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-0.02f, 0.0f}, {1.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (auto [asked, held] : cases) {
        SCOPED_TRACE(asked);
        const int id = AudioEngine::play2d("long.mp3", false, asked);
        EXPECT_EQ(AudioEngine::getVolume(id), held);
        // Moves the volume away first, so that the next call has to set it and cannot pass on the
        // value left from the start.
        AudioEngine::setVolume(id, 0.5f);
        AudioEngine::setVolume(id, asked);
        EXPECT_EQ(AudioEngine::getVolume(id), held);
    }
}

TEST_F(AudioEngineTest, LengthsAreReadOncePerCachedFile) {
    AudioEngine::preload("half.wav");
    AudioEngine::play2d("half.wav");
    AudioEngine::play2d("half.wav");
    // The preload did the one read, and both starts used the length it left in the cache.
    EXPECT_EQ(reads["half.wav"], 1);

    AudioEngine::uncache("half.wav");
    AudioEngine::play2d("half.wav");
    EXPECT_EQ(reads["half.wav"], 2);

    AudioEngine::uncacheAll();
    AudioEngine::preload("half.wav");
    EXPECT_EQ(reads["half.wav"], 3);

    // a file that cannot be read is asked again: it may have arrived since
    AudioEngine::preload("later.wav");
    // The failed preload must not have been cached as a length, or the file would stay unreadable
    // after it has appeared.
    lengths["later.wav"] = 1.0f;
    EXPECT_NE(AudioEngine::play2d("later.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, UncachingLeavesPlayingSoundsAlone) {
    const int id = AudioEngine::play2d("half.wav");
    AudioEngine::uncacheAll();
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    // A playing sound keeps its own copy of the length, so emptying the cache neither ends it nor
    // changes its duration.
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 0.5f);
}

TEST_F(AudioEngineTest, SoundsKeepTheirClockAcrossADirectorReset) {
    const int id = AudioEngine::play2d("long.mp3");
    Director::reset();
    AudioEngine::play2d("half.wav");  // a start attaches the clock to the new scheduler
    runTenths(2);
    // No frame ran before the reset, so the whole 0.2 s was counted by the new scheduler, for a
    // sound started under the old one.
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.2f, 1e-5f);
}

TEST_F(AudioEngineTest, EveryCallIsTraced) {
    // Set up before the first call, since the list below starts with that call.
    testing::SoundTrace trace;
    const int id = AudioEngine::play2d("half.wav", true, 0.28f);
    AudioEngine::play2d("missing.wav");
    AudioEngine::setVolume(id, 0.8f);
    AudioEngine::pause(id);
    AudioEngine::resume(id);
    AudioEngine::stop(id);
    AudioEngine::preload("long.mp3");
    AudioEngine::uncache("long.mp3");
    const int once = AudioEngine::play2d("half.wav");
    // Six tenths run the 0.5 s sound out, which gives the "finish" entry at the end.
    runTenths(6);

    using T = testing::TracedSound;
    // A start that fails is traced too, with the loop and volume asked for. The volume entry
    // already carries the new value, and the later entries for the same sound keep it. Preload and
    // uncache concern a file and no sound, so they leave the other fields at their defaults.
    EXPECT_THAT(trace.take(), ElementsAre(T{"play", "half.wav", true, 0.28f}, T{"play", "missing.wav", false, 1.0f},
                                           T{"volume", "half.wav", true, 0.8f}, T{"pause", "half.wav", true, 0.8f},
                                           T{"resume", "half.wav", true, 0.8f}, T{"stop", "half.wav", true, 0.8f},
                                           T{"preload", "long.mp3"}, T{"uncache", "long.mp3"},
                                           T{"play", "half.wav", false, 1.0f}, T{"finish", "half.wav", false, 1.0f}));
    (void)once;
}

} // namespace
} // namespace engine
