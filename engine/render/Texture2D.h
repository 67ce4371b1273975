#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

class Image;

// A GL texture. Sizes: in pixels (what GL holds) and content size in points
// (pixels divided by the content scale factor, which the director sets).
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, A8 };

    struct TexParams {
        uint32_t minFilter;
        uint32_t magFilter;
        uint32_t wrapS;
        uint32_t wrapT;
    };

    static Texture2D* createWithImage(Image* image);
    Texture2D() = default;
    ~Texture2D() override;

    // Uploads the image; false (with a log line) when the image is empty.
    // Without a current GL context (headless runs) the texture only takes the
    // image's sizes and has name 0. May be called again on the same texture
    // to replace its content (the cache does so after a context loss).
    bool initWithImage(Image* image);
    // Raw pixels, rows top-down, width * height texels of the given format.
    bool initWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh,
                      bool premultipliedAlpha = true);

    unsigned getName() const { return name_; }
    // False when a context is current that the texture has not been uploaded
    // to: it was made headless or in a context since lost, and its owner must
    // init it again for it to draw.
    bool isUploadedToCurrentContext() const;
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const { return Size(float(pixelsWide_), float(pixelsHigh_)); }
    Size getContentSize() const;
    PixelFormat getPixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }

    // Kept on the texture, so that one made headless or re-uploaded after a
    // context loss gets them again when its pixels reach GL.
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params_; }
    void setTexParameters(uint32_t minFilter, uint32_t magFilter, uint32_t wrapS, uint32_t wrapT);
    // Linear filtering (the default).
    void setAntiAliasTexParameters();
    // Nearest filtering, for pixel-exact art.
    void setAliasTexParameters();

    // Points per pixel divisor for every texture; the director sets it.
    static void setContentScaleFactor(float factor);
    static float getContentScaleFactor();

private:
    bool upload(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh);
    void releaseName();

    unsigned name_ = 0;
    unsigned generation_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool premultipliedAlpha_ = true;
    TexParams params_{0x2601, 0x2601, 0x812F, 0x812F}; // linear, clamp to edge
};

} // namespace engine
