// Any bytes as a sound file, as far as the game reads one: its playing time,
// then the file played once and looped through ten seconds of frames. A file
// is refused (a negative length, no sound id) or has a finite length; a
// sound once ended is gone, a looped one stays inside its length.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioFileLength.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr float kFrameDelta = 1.0f / 10.0f;
constexpr int kFrames = 100;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The director's frames run the audio clock; no GL context is needed.
    static const bool ready = [] {
        engine::FileUtils::getInstance()->addSearchPath(fuzz::processFolder(), true);
        engine::GLView* view = engine::GLView::create();
        view->setFrameSize(960, 640);
        engine::Director::getInstance()->setOpenGLView(view);
        return true;
    }();
    (void)ready;
    const std::string path = fuzz::writeInput("Sounds/fuzzed.wav", data, size);
    const float length = engine::readAudioFileLength(path);
    FUZZ_CHECK(length < 0.0f || std::isfinite(length));

    engine::AudioEngine::uncacheAll();
    const int once = engine::AudioEngine::play2d("Sounds/fuzzed.wav", false, 1.0f);
    const int looped = engine::AudioEngine::play2d("Sounds/fuzzed.wav", true, 1.0f);
    FUZZ_CHECK((once == engine::AudioEngine::INVALID_AUDIO_ID) == (length < 0.0f));
    FUZZ_CHECK((looped == engine::AudioEngine::INVALID_AUDIO_ID) == (length < 0.0f));
    for (int frame = 0; frame < kFrames; ++frame) {
        engine::Director::getInstance()->mainLoop(kFrameDelta);
        if (looped != engine::AudioEngine::INVALID_AUDIO_ID) {
            const float at = engine::AudioEngine::getCurrentTime(looped);
            FUZZ_CHECK(std::isfinite(at) && at >= 0.0f && (at <= length || length == 0.0f));
        }
    }
    if (length >= 0.0f && length < kFrames * kFrameDelta - 1.0f) {
        FUZZ_CHECK(engine::AudioEngine::getState(once) == engine::AudioEngine::AudioState::ERROR);
    }
    engine::AudioEngine::end();
    return 0;
}
