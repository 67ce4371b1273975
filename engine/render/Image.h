#pragma once

#include "engine/base/Ref.h"
#include "engine/render/PixelAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded image, always 8-bit RGBA, rows top-down, colour premultiplied by
// alpha (the engine convention). Thread-safe to make on a worker thread as
// long as it is not autoreleased there.
class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg, Raw };

    Image() = default;

    // PNG or JPEG by content, not by extension; false with a log line for a
    // missing file or one that is not a decodable image. An image is judged by
    // its header first: one larger than maxTextureSide() on a side is refused
    // before any pixel memory exists, and one its library reports damaged or
    // truncated is refused too, not patched with grey.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, std::size_t length);
    // Raw RGBA rows, top-down; premultiplied says whether they already are.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return data_.data(); }
    std::size_t getDataLen() const { return data_.size(); }
    Format getFileType() const { return format_; }
    bool hasPremultipliedAlpha() const { return true; }
    // True when some pixel is not opaque.
    bool hasAlpha() const { return hasAlpha_; }

    // Writes the image as PNG; alpha is un-premultiplied on the way out.
    bool saveToFile(const std::string& path) const;

    // Writes straight RGBA rows (top-down, not premultiplied) as a PNG.
    static bool savePNG(const std::string& path, const uint8_t* rgba, int width, int height);

private:
    bool decodePng(const uint8_t* data, std::size_t length);
    bool decodeJpeg(const uint8_t* data, std::size_t length);
    void premultiply();

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    Format format_ = Format::Unknown;
    std::vector<uint8_t, PixelAllocator<uint8_t>> data_;
};

} // namespace engine
