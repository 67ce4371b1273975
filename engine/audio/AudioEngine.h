#pragma once

#include <functional>
#include <string>

namespace engine {

// Plays sounds by file and hands out an id per started sound. Every member is
// static: there is one mixer for the process. Engine thread only.
//
// There is no sound device on the machines this runs on, so a sound is a
// clock: its length comes from the file (read through the length reader, which
// tests may replace), and it advances on the director's scheduler, so only
// running frames move it. Paused sounds hold still, looping ones wrap, and a
// non-looping one ends when its time reaches its length, runs its finish
// callback once and is forgotten; its id is then unknown like any other.
//
// Unknown ids (ended, stopped, never issued, INVALID_AUDIO_ID) are harmless:
// stop, pause, resume and setVolume do nothing, the volume reads 0, the state
// ERROR, the duration TIME_UNKNOWN and the time 0.
//
// Each call is written to the run's trace as a "sound" event with its op, id
// and, when the sound is known, its file, loop flag and volume.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;

    // INITIALIZING is part of the interface for callers that poll, but sounds
    // are ready as soon as they are played here.
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    using FinishCallback = std::function<void(int id, const std::string& path)>;
    // The length in seconds of the named file, negative when it cannot be read.
    using LengthReader = std::function<float(const std::string& path)>;

    // The id of the new sound, or INVALID_AUDIO_ID for a file that cannot be
    // read. The volume is held to 0..1.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);

    // A stopped sound does not run its finish callback.
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void resume(int id);
    static void pauseAll();
    // Resumes every paused sound, also those paused one by one.
    static void resumeAll();

    static void setVolume(int id, float volume);
    static float getVolume(int id);
    static AudioState getState(int id);
    static float getDuration(int id);
    static float getCurrentTime(int id);

    // Replaces the sound's callback; a looping sound never calls it.
    static void setFinishCallback(int id, FinishCallback callback);

    // Reads the file's length ahead of its first play. Dropping it from the
    // cache leaves sounds that already play untouched.
    static void preload(const std::string& path);
    static void uncache(const std::string& path);
    static void uncacheAll();

    // An empty reader restores the default, which resolves the path through
    // the file search paths and reads the file's header.
    static void setLengthReader(LengthReader reader);

    // Back to the state of a fresh process: no sounds, empty cache, default
    // reader. Tests call it between cases.
    static void end();
};

} // namespace engine
