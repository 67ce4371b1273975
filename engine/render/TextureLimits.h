#pragma once

namespace engine {

// Never above this on a side, whatever the GL takes: a texture that large
// already holds 256 MB of pixels.
constexpr int MAX_TEXTURE_SIDE = 8192;

// The largest texture side an image may have to become a texture: the GL's
// own limit once a context has reported it, never above MAX_TEXTURE_SIDE.
// Safe to read on any thread (images decode on workers).
int maxTextureSide();

// Called by the GL context once it is current, with GL_MAX_TEXTURE_SIZE.
void recordGLMaxTextureSize(int side);

} // namespace engine
