/*
 * Lets libsndfile open the file just long enough to fill in its stream information, then derives
 * the length from that.
 */
#include "engine/audio/AudioFileLength.h"

#include <sndfile.h>

namespace engine {

float readAudioFileLength(const std::string& fullPath) {
    if (fullPath.empty()) return -1.0f;
    SF_INFO info{};
    SNDFILE* file = sf_open(fullPath.c_str(), SFM_READ, &info);
    if (!file) return -1.0f;
    sf_close(file);
    if (info.samplerate <= 0 || info.frames < 0) return -1.0f;
    // Divided in double before narrowing; 66150 frames at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
}

} // namespace engine
