/*
 * Holds the GL's reported limit in one atomic, where zero means nothing has been reported yet.
 */
#include "engine/render/TextureLimits.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

std::atomic<int> glMaxTextureSize{0};

} // namespace

int maxTextureSide() {
    const int reported = glMaxTextureSize.load(std::memory_order_relaxed);
    // A reported 4096 gives 4096, a reported 16384 gives 8192, and zero or less gives 8192.
    return reported > 0 ? std::min(reported, MAX_TEXTURE_SIDE) : MAX_TEXTURE_SIDE;
}

void recordGLMaxTextureSize(int side) { glMaxTextureSize.store(side, std::memory_order_relaxed); }

} // namespace engine
