#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vertex3F {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Texture coordinate: u to the right, v downwards from the image's top row.
struct Tex2F {
    float u = 0.0f, v = 0.0f;
};

// The vertex every textured quad is made of; matches attributes 0, 1, 2.
struct V3F_C4B_T2F {
    Vertex3F vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// Corner order is fixed: the renderer draws triangles (tl, bl, tr) and (tr, bl, br).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

// A GL blend pair (source, destination factors).
struct BlendFunc {
    uint32_t src = 1;      // GL_ONE
    uint32_t dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // (ONE, ZERO): blending switched off.
    static const BlendFunc DISABLE;
    // The engine convention: colours already multiplied by alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};

// The colour of a node's vertices: its own tint times the displayed colour
// and opacity, with the colour channels multiplied by that alpha as well when
// premultiply is set, as a premultiplied texture and its blend pair expect.
constexpr Color4B vertexColor(const Color4B& tint, const Color3B& displayedColor, uint8_t displayedOpacity,
                              bool premultiply) {
    auto mul = [](unsigned a, unsigned b) { return static_cast<uint8_t>(a * b / 255); };
    const uint8_t alpha = mul(tint.a, displayedOpacity);
    Color4B c(mul(tint.r, displayedColor.r), mul(tint.g, displayedColor.g), mul(tint.b, displayedColor.b), alpha);
    if (premultiply) c = Color4B(mul(c.r, alpha), mul(c.g, alpha), mul(c.b, alpha), alpha);
    return c;
}

// A vertex colour from a float colour, multiplied by its alpha as the
// premultiplied blend pair expects; each channel rounds to the nearest byte.
inline Color4B premultipliedColor(const Color4F& color) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    return Color4B(byte(color.r * a), byte(color.g * a), byte(color.b * a), byte(a));
}

} // namespace engine
