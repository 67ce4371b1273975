#pragma once

#include "engine/data/Value.h"
#include "engine/effects/ParticleEmitter.h"

namespace engine {

// A particle file's dictionary as an emitter configuration. Absent keys, and
// numbers that do not fit their field (logged), keep the defaults of
// ParticleConfig; textureFileName is copied as written.
// Embedded image data ("textureImageData") is not decoded: such files need a
// "textureFileName".
ParticleConfig particleConfigFromValueMap(const ValueMap& dictionary);

// One number of a particle file: the fallback, with a log line, when it is
// not a finite float.
float particleNumber(const ValueMap& dictionary, const char* key, float fallback);

} // namespace engine
