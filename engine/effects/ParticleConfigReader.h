#pragma once

#include "engine/data/Value.h"
#include "engine/effects/ParticleEmitter.h"

namespace engine {

// A particle file's dictionary as an emitter configuration. Absent keys keep
// the defaults of ParticleConfig; textureFileName is copied as written.
// Embedded image data ("textureImageData") is not decoded: such files need a
// "textureFileName".
ParticleConfig particleConfigFromValueMap(const ValueMap& dictionary);

} // namespace engine
