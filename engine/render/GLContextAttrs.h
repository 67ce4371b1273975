#pragma once

namespace engine {

// Bit depths the application asks for when the GL context is made.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

} // namespace engine
