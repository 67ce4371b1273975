#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/render/TextureLimits.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// libjpeg's headers need FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

namespace engine {

namespace {

// Deflate never expands more than about 1032 to 1; a PNG whose header asks for
// more pixel bytes than that from the bytes it has is truncated.
constexpr std::size_t DEFLATE_MAX_RATIO = 1032;

// Judged before any pixel memory is asked for, so a small file that declares a
// huge image costs nothing.
bool fitsTexture(const char* kind, std::size_t width, std::size_t height) {
    const std::size_t largest = std::size_t(maxTextureSide());
    if (width == 0 || height == 0) {
        log("Image: %s declares an empty %zux%zu image; refused", kind, width, height);
        return false;
    }
    if (width > largest || height > largest) {
        log("Image: %s of %zux%zu is larger than the largest texture (%zu on a side); refused", kind, width,
            height, largest);
        return false;
    }
    return true;
}

struct PngReader {
    const uint8_t* data;
    std::size_t length;
    std::size_t offset;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (reader->length - reader->offset < count) png_error(png, "truncated data");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

void pngWarning(png_structp, png_const_charp) {}

// The reason travels with the jump so that one place logs it.
void pngFail(png_structp png, png_const_charp message) {
    log("Image: damaged or truncated PNG (%s); refused", message);
    png_longjmp(png, 1);
}

// The fewest bytes the compressed rows of this header can take.
std::size_t smallestPngData(png_structp png, png_infop info) {
    const std::size_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const std::size_t bitsPerPixel = std::size_t(png_get_channels(png, info)) * png_get_bit_depth(png, info);
    const std::size_t filteredBytes = height * (1 + (width * bitsPerPixel + 7) / 8);
    return filteredBytes / DEFLATE_MAX_RATIO;
}

// The fewest bytes the scans of this header can take: Huffman coding spends at
// least one bit on every block of every component (its DC difference), so a
// progressive file a few hundred bytes long cannot hold a large image, though
// libjpeg would allocate all of its coefficients before finding out.
// Arithmetic coding can go below a bit; such files are judged by decoding.
std::size_t smallestJpegData(const jpeg_decompress_struct& info) {
    if (info.arith_code) return 0;
    std::size_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        blocks += std::size_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    }
    return blocks / 8;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    char message[JMSG_LENGTH_MAX];
    error->manager.format_message(info, message);
    log("Image: damaged or truncated JPEG (%s); refused", message);
    std::longjmp(error->jump, 1);
}

// libjpeg only warns about corrupt or missing data and fills the gap with
// grey; such an image is damaged all the same. Trace messages stay quiet.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) jpegFail(info);
}

bool isPng(const uint8_t* data, std::size_t length) { return length >= 8 && png_sig_cmp(data, 0, 8) == 0; }

bool isJpeg(const uint8_t* data, std::size_t length) {
    return length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Kept apart from the file handling: libpng's longjmp must not cross it.
bool writePng(FILE* file, const uint8_t* rgba, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[std::size_t(y)] = const_cast<png_bytep>(rgba + std::size_t(y) * width * 4);
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool Image::initWithImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("Image: cannot open \"%s\"", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: \"%s\" is not a decodable PNG or JPEG image", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* data, std::size_t length) {
    data_.clear();
    width_ = height_ = 0;
    bool ok = false;
    if (data && isPng(data, length)) {
        ok = decodePng(data, length);
        format_ = Format::Png;
    } else if (data && isJpeg(data, length)) {
        ok = decodeJpeg(data, length);
        format_ = Format::Jpeg;
    }
    if (!ok) {
        data_.clear();
        width_ = height_ = 0;
        format_ = Format::Unknown;
        return false;
    }
    premultiply();
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || !fitsTexture("raw image", std::size_t(std::max(width, 0)), std::size_t(std::max(height, 0))))
        return false;
    width_ = width;
    height_ = height;
    format_ = Format::Raw;
    data_.assign(rgba, rgba + std::size_t(width) * height * 4);
    if (premultiplied) {
        hasAlpha_ = false;
        for (std::size_t i = 3; i < data_.size(); i += 4) hasAlpha_ |= data_[i] != 255;
    } else {
        premultiply();
    }
    return true;
}

bool Image::decodePng(const uint8_t* data, std::size_t length) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Kept outside the setjmp scope: longjmp must not skip a destructor.
    std::vector<png_bytep> rows;
    PngReader reader{data, length, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readPngBytes);
    // Text, colour profiles and the like are never used here: skipped unread.
    // libpng would buffer each at the length it declares, which one damaged
    // length makes gigabytes (its own limit on that is only a warning).
    static const char unusedChunks[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf\0pCAL\0sCAL\0hIST";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, reinterpret_cast<png_const_bytep>(unusedChunks),
                                int(sizeof unusedChunks / 5));
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!fitsTexture("PNG", width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (smallestPngData(png, info) > length) png_error(png, "the file is too short for its size");
    // Whatever the file holds, we want 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected row layout");
    data_.resize(std::size_t(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = data_.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width_ = int(width);
    height_ = int(height);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, std::size_t length) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegMessage;
    std::vector<uint8_t> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) ERREXIT(&info, JERR_NO_IMAGE);
    if (!fitsTexture("JPEG", info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (smallestJpegData(info) > length) ERREXIT(&info, JERR_INPUT_EOF);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width, height = info.output_height;
    if (info.output_components != 3) ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
    data_.resize(width * height * 4);
    row.resize(width * 3);
    while (info.output_scanline < info.output_height) {
        std::size_t y = info.output_scanline;
        JSAMPROW rowPointer = row.data();
        jpeg_read_scanlines(&info, &rowPointer, 1);
        uint8_t* out = data_.data() + y * width * 4;
        for (std::size_t x = 0; x < width; ++x) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    width_ = int(width);
    height_ = int(height);
    return true;
}

void Image::premultiply() {
    hasAlpha_ = false;
    for (std::size_t i = 0; i + 3 < data_.size(); i += 4) {
        const unsigned a = data_[i + 3];
        if (a == 255) continue;
        hasAlpha_ = true;
        for (int c = 0; c < 3; ++c) data_[i + c] = uint8_t((data_[i + c] * a + 127) / 255);
    }
}

bool Image::saveToFile(const std::string& path) const {
    if (data_.empty()) return false;
    std::vector<uint8_t> straight(data_.begin(), data_.end());
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) straight[i + c] = uint8_t(std::min(255u, (straight[i + c] * 255 + a / 2) / a));
    }
    return savePNG(path, straight.data(), width_, height_);
}

bool Image::savePNG(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("Image: cannot write \"%s\"", path.c_str());
        return false;
    }
    const bool encoded = writePng(file, rgba, width, height);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) log("Image: failed to write \"%s\"", path.c_str());
    return encoded && closed;
}

} // namespace engine
