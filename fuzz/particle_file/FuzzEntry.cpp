// Particle files as the effects read them: the settings of any property list
// run for a second of frames within the particle bound.

#include "fuzz/FuzzCheck.h"

#include "engine/data/PropertyList.h"
#include "engine/effects/ParticleConfigReader.h"
#include "engine/effects/ParticleEmitter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::ValueMap dictionary;
    if (!engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), dictionary)) return 0;
    engine::ParticleEmitter emitter(engine::particleConfigFromValueMap(dictionary));
    for (int frame = 0; frame < 60; ++frame) {
        emitter.update(1.0f / 60.0f, engine::Vec2(0.0f, 0.0f));
        FUZZ_CHECK(emitter.particles().size() <= std::size_t(engine::ParticleEmitter::MAX_PARTICLES));
    }
    return 0;
}
