/*
 * Checks that readAudioFileLength gives a sound's length in seconds from what the file holds, and
 * a negative number when it cannot. The parameterised test has libsndfile write a real half-second
 * file for each container and reads it back, while the error test writes broken and empty files by
 * hand. The files go into the current directory and stay there after the run.
 */
#include "engine/audio/AudioFileLength.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Half a second of silence at 8 kHz in the given container, under a name of
// the test's choosing (the extension need not match).
std::string writeHalfSecond(const std::string& name, int format) {
    const std::string path = (fs::current_path() / name).string();
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // The empty path tells the test that the library could not write this format, and its ASSERT
    // stops there.
    if (!file) return "";
    // 4000 frames at 8000 Hz in one channel last 4000 / 8000 = 0.5 s.
    std::vector<short> samples(4000, 0);
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the header and flushes the data, so it must come before the file is read.
    sf_close(file);
    return path;
}

struct Container {
    const char* name;
    int format;
};

class AudioFileLengthTest : public ::testing::TestWithParam<Container> {};

TEST_P(AudioFileLengthTest, ReadsTheLengthFromTheContent) {
    const std::string path = writeHalfSecond(GetParam().name, GetParam().format);
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(readAudioFileLength(path), 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Containers, AudioFileLengthTest,
                         ::testing::Values(Container{"pcm.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                           Container{"lossless.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                           Container{"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                           // the packaged files keep their names whatever they hold
                                           Container{"wavedata.mp3", SF_FORMAT_WAV | SF_FORMAT_PCM_16}),
                         [](const auto& info) {
                             // Test names may not contain dots, so "pcm.wav" becomes "pcm"; the
                             // part before the dot must differ between cases.
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(AudioFileLengthErrors, MissingEmptyAndUndecodableFilesAreNegative) {
    const std::string garbage = (fs::current_path() / "garbage.wav").string();
    std::ofstream(garbage) << "RIFF but not really a wave file";
    const std::string empty = (fs::current_path() / "empty.ogg").string();
    // Braces matter: with parentheses this would declare a variable named empty instead of
    // creating the file.
    std::ofstream{empty};

    EXPECT_LT(readAudioFileLength(garbage), 0.0f);
    EXPECT_LT(readAudioFileLength(empty), 0.0f);
    EXPECT_LT(readAudioFileLength((fs::current_path() / "absent.wav").string()), 0.0f);
    EXPECT_LT(readAudioFileLength(""), 0.0f);
}

} // namespace
} // namespace engine
