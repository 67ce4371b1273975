#pragma once

#include <string>

namespace engine {

// The playing time in seconds of the sound file at `fullPath` (WAV, OGG,
// FLAC, MP3; the format is told by the content, not the extension), or a
// negative value when the file is missing or cannot be decoded.
float readAudioFileLength(const std::string& fullPath);

} // namespace engine
