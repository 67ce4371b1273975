/*
 * Keeps a table of sounds, each with its own clock, and works out from file lengths when they end.
 * Playing a sound looks up its length, stores a record under a new id and makes sure the
 * director's scheduler calls advance. That moves the clocks, wraps loops, removes finished sounds
 * and then runs their callbacks. The other calls find a record by id and cope with one that is
 * gone, since a finished sound leaves the table by itself. All state sits in one mixer, whose
 * address is also the key for the scheduler.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioFileLength.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/time/Scheduler.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Sound {
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    float duration = 0.0f;
    float time = 0.0f;
    AudioEngine::AudioState state = AudioEngine::AudioState::PLAYING;
    AudioEngine::FinishCallback onFinish;
};

float defaultLength(const std::string& path) {
    return readAudioFileLength(FileUtils::getInstance()->fullPathForFilename(path));
}

struct Mixer {
    // Ordered by id so that sounds ending in the same frame call back in the
    // order they were started.
    std::map<int, Sound> sounds;
    // Keyed by the path as the caller wrote it, not by the resolved full path.
    std::unordered_map<std::string, float> lengths;
    AudioEngine::LengthReader reader = defaultLength;
    int nextId = 0;
};

// Built on first use and never moved, which matters because its address identifies the update in
// the scheduler.
Mixer& mixer() {
    static Mixer instance;
    return instance;
}

// The pointer is good only until that sound is erased; null means the id is unknown, stopped or
// finished.
Sound* find(int id) {
    auto found = mixer().sounds.find(id);
    return found == mixer().sounds.end() ? nullptr : &found->second;
}

float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // also NaN
    return volume > 1.0f ? 1.0f : volume;
}

// The float's shortest text read back as a double, so the trace shows 0.28
// rather than the float's binary expansion.
double traceable(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = value;
    std::from_chars(text, end, result);
    return result;
}

void traceOp(const char* op) { trace::Event("sound").field("op", op); }

// A null sound is allowed and traces only the operation and the id.
void traceSound(const char* op, int id, const Sound* sound) {
    trace::Event event("sound");
    event.field("op", op).field("id", id);
    if (sound) event.field("file", sound->path).field("loop", sound->loop).field("volume", traceable(sound->volume));
}

// Length of the file, cached; unreadable files are not cached, so a file that
// appears later plays.
float lengthOf(const std::string& path) {
    Mixer& m = mixer();
    auto cached = m.lengths.find(path);
    if (cached != m.lengths.end()) return cached->second;
    // A negative length means the file cannot be played. An empty path gets that answer without
    // asking the reader, while a length of zero is valid and is cached.
    float length = path.empty() ? -1.0f : m.reader(path);
    if (length >= 0.0f) m.lengths.emplace(path, length);
    return length;
}

void advance(float dt) {
    Mixer& m = mixer();
    std::vector<std::pair<int, Sound>> ended;
    for (auto it = m.sounds.begin(); it != m.sounds.end();) {
        Sound& sound = it->second;
        // Only playing sounds move on; a paused one keeps its time and stays in the table.
        if (sound.state == AudioEngine::AudioState::PLAYING) sound.time += dt;
        if (sound.state != AudioEngine::AudioState::PLAYING || sound.time < sound.duration) {
            ++it;
        } else if (sound.loop) {
            // The overshoot is kept so that loops stay in time: length 2 at time 5.5 goes on from
            // 1.5. Zero length is handled apart because fmod by zero gives NaN. A looping sound
            // never reaches its finish callback.
            sound.time = sound.duration > 0.0f ? std::fmod(sound.time, sound.duration) : 0.0f;
            ++it;
        } else {
            // Moved out first, since the erase destroys the record that the reference points to.
            ended.emplace_back(it->first, std::move(sound));
            it = m.sounds.erase(it);
        }
    }
    // Callbacks run after the table is settled: they may play or stop sounds.
    for (auto& [id, sound] : ended) {
        traceSound("finish", id, &sound);
        // The sound has already left the table, so looking up its id inside the callback finds
        // nothing. The list is local, so a sound in it still calls back if an earlier callback
        // stops its id.
        if (sound.onFinish) sound.onFinish(id, sound.path);
    }
}

// The director's scheduler is replaced when the director is reset, so the
// clock is (re)attached whenever a sound starts moving.
void keepTicking() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The check keeps a second sound from adding a second update, which would make time run
    // double.
    if (!scheduler->isUpdateScheduled(&mixer())) {
        scheduler->scheduleUpdate(&mixer(), 0, false, advance);
    }
}

int issueId() {
    Mixer& m = mixer();
    // Ids still in use are skipped, which matters after the counter has wrapped from INT_MAX to 0:
    // a long loop may still hold a low id.
    int id = m.nextId;
    while (m.sounds.contains(id)) id = id == INT_MAX ? 0 : id + 1;
    m.nextId = id == INT_MAX ? 0 : id + 1;
    return id;
}

void setStateOfAll(AudioEngine::AudioState from, AudioEngine::AudioState to) {
    for (auto& [id, sound] : mixer().sounds) {
        if (sound.state == from) sound.state = to;
    }
}

} // namespace

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    Sound sound;
    sound.path = path;
    sound.loop = loop;
    sound.volume = clampVolume(volume);
    sound.duration = lengthOf(path);
    // The failed attempt is traced too, with the invalid id, and leaves no record behind.
    if (sound.duration < 0.0f) {
        traceSound("play", INVALID_AUDIO_ID, &sound);
        return INVALID_AUDIO_ID;
    }
    const int id = issueId();
    // Traced before the record is moved into the table, as the local one may have lost its path
    // afterwards.
    traceSound("play", id, &sound);
    mixer().sounds.emplace(id, std::move(sound));
    keepTicking();
    return id;
}

void AudioEngine::stop(int id) {
    // Traced before the erase, while the file name can still be found. Stopping a sound does not
    // run its finish callback.
    traceSound("stop", id, find(id));
    mixer().sounds.erase(id);
}

void AudioEngine::stopAll() {
    traceOp("stopAll");
    mixer().sounds.clear();
}

void AudioEngine::pause(int id) {
    Sound* sound = find(id);
    traceSound("pause", id, sound);
    if (sound && sound->state == AudioState::PLAYING) sound->state = AudioState::PAUSED;
}

void AudioEngine::resume(int id) {
    Sound* sound = find(id);
    traceSound("resume", id, sound);
    if (sound && sound->state == AudioState::PAUSED) {
        sound->state = AudioState::PLAYING;
        // The scheduler may have been replaced while the sound was paused, so the clock is
        // attached again if needed.
        keepTicking();
    }
}

void AudioEngine::pauseAll() {
    traceOp("pauseAll");
    setStateOfAll(AudioState::PLAYING, AudioState::PAUSED);
}

void AudioEngine::resumeAll() {
    traceOp("resumeAll");
    // Every paused sound resumes, including those paused one by one before pauseAll.
    setStateOfAll(AudioState::PAUSED, AudioState::PLAYING);
    keepTicking();
}

void AudioEngine::setVolume(int id, float volume) {
    Sound* sound = find(id);
    // Set before tracing, so the trace shows the clamped volume.
    if (sound) sound->volume = clampVolume(volume);
    traceSound("volume", id, sound);
}

float AudioEngine::getVolume(int id) {
    const Sound* sound = find(id);
    return sound ? sound->volume : 0.0f;
}

AudioEngine::AudioState AudioEngine::getState(int id) {
    const Sound* sound = find(id);
    return sound ? sound->state : AudioState::ERROR;
}

float AudioEngine::getDuration(int id) {
    const Sound* sound = find(id);
    return sound ? sound->duration : TIME_UNKNOWN;
}

float AudioEngine::getCurrentTime(int id) {
    const Sound* sound = find(id);
    return sound ? sound->time : 0.0f;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Sound* sound = find(id)) sound->onFinish = std::move(callback);
}

void AudioEngine::preload(const std::string& path) {
    trace::Event("sound").field("op", "preload").field("file", path);
    // Called only to fill the cache. A file that cannot be read leaves no entry, and a later play
    // tries again.
    lengthOf(path);
}

void AudioEngine::uncache(const std::string& path) {
    trace::Event("sound").field("op", "uncache").field("file", path);
    // Sounds already in the table hold their own copy of the length and play on unchanged.
    mixer().lengths.erase(path);
}

void AudioEngine::uncacheAll() {
    traceOp("uncacheAll");
    mixer().lengths.clear();
}

void AudioEngine::setLengthReader(LengthReader reader) {
    Mixer& m = mixer();
    // An empty reader brings back the default one. Cached lengths came from the previous reader,
    // so they are dropped.
    m.reader = reader ? std::move(reader) : LengthReader(defaultLength);
    m.lengths.clear();
}

void AudioEngine::end() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(&mixer());
    // Assigning a fresh mixer drops all sounds without callbacks, empties the cache, restores the
    // default reader and restarts ids at 0. The address stays the same, so a later play can
    // schedule under the same key.
    mixer() = Mixer{};
}

} // namespace engine
