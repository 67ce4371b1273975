/*
 * Tests that images load as four bytes a pixel, premultiplied and with the top row first, and that
 * damaged, truncated or oversized input is refused and leaves the image empty. The tests write
 * small PNG and JPEG files by relative path, load them into a fresh image and read single pixels
 * back. Bad input is made from whole files by cutting them, splicing bytes in or rewriting the
 * size they declare. Two of the tests also measure memory, one on the heap and one by the peak of
 * the whole process.
 */
#include "engine/render/Image.h"

#include "engine/render/TextureLimits.h"
#include "tests/engine/render/GLTestFixture.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <jpeglib.h>
#include <zlib.h>

namespace engine::testing {
namespace {

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed on return. Opening truncates, so a shorter file replaces a longer one completely.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A solid-colour JPEG through libjpeg, so the decoder has something of ours to read.
void writeJpeg(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b,
               bool progressive = false) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // libjpeg reports errors through this handler even while creating the compressor, so it is set
    // first. The standard handler ends the process on a fatal error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, which therefore has to be set already. They also
    // overwrite quality and scan settings, so those two calls come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of RGB triples serves for the whole picture, since all its rows are alike.
    std::vector<uint8_t> row(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 3] = r;
        row[std::size_t(x) * 3 + 1] = g;
        row[std::size_t(x) * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline by the rows it took, which is what ends this
    // loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    // Finishing writes out the buffered data and the end marker, so the file has to stay open
    // until after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// The new image starts with one reference and the RefPtr adds its own. Releasing the first leaves
// the RefPtr as sole owner, so the image dies with it.
RefPtr<Image> makeImage() {
    RefPtr<Image> image(new Image());
    image->release();
    return image;
}

// Rows are packed without padding. In an image 2 wide, pixel (0, 1) starts at byte (1 * 2 + 0) * 4
// = 8. The coordinates are not checked, so they must lie inside a loaded image.
Color4B pixelOf(const Image& image, int x, int y) {
    const uint8_t* p = image.getData() + (std::size_t(y) * image.getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

TEST(ImageTest, PngLoadsPremultipliedWithRowsTopDown) {
    writePng("rows.png", 2, 2, [](int x, int y) {
        return y == 0 ? Color4B(255, 0, 0, 255) : (x == 0 ? Color4B(255, 255, 255, 128) : Color4B(0, 0, 255, 0));
    });
    RefPtr<Image> image = makeImage();
    ASSERT_TRUE(image->initWithImageFile("rows.png"));
    EXPECT_EQ(image->getFileType(), Image::Format::Png);
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_EQ(pixelOf(*image, 0, 0), Color4B(255, 0, 0, 255));
    // White at alpha 128 becomes 255 * 128 / 255 = 128 in each colour channel. The blue pixel
    // beside it has alpha 0, so its colour is lost entirely.
    EXPECT_EQ(pixelOf(*image, 0, 1), Color4B(128, 128, 128, 128));
    EXPECT_EQ(pixelOf(*image, 1, 1), Color4B(0, 0, 0, 0));
}

TEST(ImageTest, SaveToFileUndoesThePremultiplication) {
    writeSolidPng("half.png", 3, 1, Color4B(200, 100, 50, 128));
    RefPtr<Image> image = makeImage();
    ASSERT_TRUE(image->initWithImageFile("half.png"));
    ASSERT_TRUE(image->saveToFile("again.png"));
    RefPtr<Image> again = makeImage();
    ASSERT_TRUE(again->initWithImageFile("again.png"));
    // Red 200 at alpha 128 is held as about 100. Saved without undoing that, it would be
    // multiplied again on loading and come back as about 50. The tolerance of 1 covers rounding on
    // the way out and back.
    EXPECT_TRUE(colorNear(pixelOf(*again, 2, 0), pixelOf(*image, 2, 0), 1));
}

TEST(ImageTest, JpegLoadsOpaque) {
    writeJpeg("solid.jpg", 8, 4, 0, 200, 0);
    RefPtr<Image> image = makeImage();
    ASSERT_TRUE(image->initWithImageFile("solid.jpg"));
    EXPECT_EQ(image->getFileType(), Image::Format::Jpeg);
    EXPECT_EQ(image->getWidth(), 8);
    EXPECT_EQ(image->getHeight(), 4);
    EXPECT_FALSE(image->hasAlpha());
    // JPEG is lossy, hence the tolerance of 4. The last pixel of the last row shows that decoding
    // reached the end.
    EXPECT_TRUE(colorNear(pixelOf(*image, 7, 3), Color4B(0, 200, 0, 255), 4));
}

TEST(ImageTest, BadFilesFailWithoutCrashing) {
    writeSolidPng("whole.png", 16, 16, Color4B(1, 2, 3, 255));
    writeJpeg("whole.jpg", 16, 16, 1, 2, 3);
    std::string png, jpg;
    std::getline(std::ifstream("whole.png", std::ios::binary), png, '\0');
    std::getline(std::ifstream("whole.jpg", std::ios::binary), jpg, '\0');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is not an image at all"},
        {"png signature only", png.substr(0, 8)},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"truncated jpeg", jpg.substr(0, 40)},
        {"jpeg header then junk", jpg.substr(0, 3) + std::string(64, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("bad.bin", c.bytes);
        RefPtr<Image> image = makeImage();
        EXPECT_FALSE(image->initWithImageFile("bad.bin"));
        // A failed load must leave no partly decoded pixels behind.
        EXPECT_EQ(image->getDataLen(), 0u);
    }
    RefPtr<Image> missing = makeImage();
    EXPECT_FALSE(missing->initWithImageFile("no-such-file.png"));
}

// The stream buffer iterators copy every byte, zeros and whitespace included. A file that cannot
// be opened gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The same image with the size its header declares replaced: PNG's IHDR (and
// its checksum), or a JPEG's frame header.
std::string withDeclaredSize(std::string image, uint32_t width, uint32_t height) {
    // Both formats store numbers with the high byte first. Only the low 16 bits of v are written,
    // so 20000 (0x4E20) becomes 4E 20.
    auto put16 = [&image](std::size_t at, uint32_t v) {
        image[at] = char(v >> 8);
        image[at + 1] = char(v);
    };
    // The second byte tells the formats apart: a PNG starts 0x89 'P', a JPEG 0xFF 0xD8.
    if (image[1] == 'P') {
        // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts
        // at byte 16 and the height at byte 20.
        put16(16, width >> 16);
        put16(18, width);
        put16(20, height >> 16);
        put16(22, height);
        // The checksum covers the chunk's type and its 13 data bytes, 17 in all from byte 12. Left
        // stale, it would give the decoder another reason to refuse the file than its size.
        const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(image.data() + 12), 17));
        put16(29, crc >> 16);
        put16(31, crc);
        return image;
    }
    // Walks the segments after the two-byte start marker. A segment's length counts its own two
    // bytes but not the marker, so one of length 16 at byte 2 is followed by the next at byte 20.
    for (std::size_t at = 2; at + 9 < image.size();) {
        const auto marker = uint8_t(image[at + 1]);
        // C0 is a baseline frame and C2 a progressive one. Marker, length and a precision byte
        // come first, which puts the height at offset 5 and the width at 7.
        if (marker == 0xC0 || marker == 0xC2) {
            put16(at + 5, height);
            put16(at + 7, width);
            return image;
        }
        at += 2 + (std::size_t(uint8_t(image[at + 2])) << 8 | uint8_t(image[at + 3]));
    }
    ADD_FAILURE() << "no frame header";
    return image;
}

// Linux gives this peak in kilobytes and it never falls, so the difference of two readings is how
// far the peak rose in between.
long largestResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Pictures the size of a sheet keep their pixels in pages of their own, so
// that decodes and the uploads that free them leave no holes in the heap.
TEST(ImageTest, LargePicturesKeepTheirPixelsOutOfTheHeap) {
    constexpr int width = 512, height = 256;
    writeSolidPng("large.png", width, height, Color4B(40, 80, 120, 255));
    writeJpeg("large.jpg", width, height, 40, 80, 120);
    const std::vector<uint8_t> raw(std::size_t(width) * height * 4, 200);
    struct Case {
        const char* name;
        std::function<bool(Image&)> init;
        Color4B pixel;
    };
    const Case cases[] = {
        {"PNG", [](Image& image) { return image.initWithImageFile("large.png"); }, Color4B(40, 80, 120, 255)},
        {"JPEG", [](Image& image) { return image.initWithImageFile("large.jpg"); }, Color4B(40, 80, 120, 255)},
        {"raw", [&raw](Image& image) { return image.initWithRawData(raw.data(), width, height, true); },
         Color4B(200, 200, 200, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // glibc leaves blocks that are mapped on their own out of this count, so it rises only for
        // memory taken from the heap proper.
        const std::size_t heapBefore = mallinfo2().uordblks;
        RefPtr<Image> image = makeImage();
        ASSERT_TRUE(c.init(*image));
        const std::size_t heapAfter = mallinfo2().uordblks;
        EXPECT_EQ(image->getDataLen(), std::size_t(width) * height * 4);
        EXPECT_TRUE(colorNear(pixelOf(*image, width - 1, height - 1), c.pixel, 2));
        // The sizes are unsigned, so a heap that shrank is counted as no growth instead of
        // wrapping round. The pixels take 512 * 256 * 4 = 524288 bytes and the limit is 131072, so
        // pixels on the heap would fail.
        EXPECT_LT(heapAfter > heapBefore ? heapAfter - heapBefore : 0, image->getDataLen() / 4);
    }
}

TEST(ImageTest, HugeDamagedOrTruncatedImagesAreRefusedBeforeTheirPixelsExistWithALogLine) {
    writeSolidPng("small.png", 8, 8, Color4B(9, 9, 9, 255));
    writeJpeg("small.jpg", 16, 16, 9, 9, 9);
    writeJpeg("progressive.jpg", 64, 64, 200, 10, 10, true);
    const std::string png = readBytes("small.png"), jpg = readBytes("small.jpg");
    const std::string progressive = readBytes("progressive.jpg");
    std::string corrupt = jpg;
    // A marker in the middle of the scan data: libjpeg warns and fills in grey.
    corrupt.insert(corrupt.size() - 40, "\xFF\xD5");
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    // 8193 x 1 has few pixels, so it is the width alone that rules it out. 8000 x 8000 RGBA pixels
    // would take 256000000 bytes, far more than a hundred bytes of deflate data can unpack to.
    const Case cases[] = {
        {"a PNG of a hundred bytes declaring 16384x16384", withDeclaredSize(png, 16384, 16384),
         "larger than the largest texture"},
        {"a PNG wider than any texture", withDeclaredSize(png, 8193, 1), "larger than the largest texture"},
        {"a PNG declaring 8000x8000 from a hundred bytes", withDeclaredSize(png, 8000, 8000), "too short"},
        {"a JPEG declaring 20000x9000", withDeclaredSize(jpg, 20000, 9000), "larger than the largest texture"},
        {"a truncated progressive JPEG of 20000x9000", withDeclaredSize(progressive, 20000, 9000).substr(0, 300),
         "larger than the largest texture"},
        {"a truncated progressive JPEG", progressive.substr(0, progressive.size() / 2), "damaged or truncated JPEG"},
        {"a progressive JPEG declaring 8000x8000 in a few hundred bytes", withDeclaredSize(progressive, 8000, 8000),
         "damaged or truncated JPEG"},
        {"a truncated baseline JPEG", jpg.substr(0, jpg.size() - 60), "damaged or truncated JPEG"},
        {"a JPEG with corrupt scan data", corrupt, "damaged or truncated JPEG"},
        {"a JPEG declaring 4000x4000 in 700 bytes", withDeclaredSize(jpg, 4000, 4000), "damaged or truncated JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, as earlier ones may have raised the peak. Full pixels for 8000
        // x 8000 would add about 250000 kilobytes, against the 81920 allowed below.
        const long residentBefore = largestResidentKilobytes();
        RefPtr<Image> image = makeImage();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(image->initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_EQ(image->getDataLen(), 0u);
        EXPECT_EQ(image->getWidth(), 0);
        // Refusing takes no more than libjpeg's buffers for one 4000-pixel row band.
        EXPECT_LT(largestResidentKilobytes() - residentBefore, 80 * 1024);
    }
}

TEST(ImageTest, TheLargestSideIsTheGLsButNeverAbove8192) {
    EXPECT_LE(maxTextureSide(), MAX_TEXTURE_SIDE);
    // One pixel longer than the longest side, so that even the call meant to be refused has enough
    // bytes behind its pointer.
    const std::vector<uint8_t> row(std::size_t(MAX_TEXTURE_SIDE + 1) * 4, 255);
    RefPtr<Image> image = makeImage();
    EXPECT_TRUE(image->initWithRawData(row.data(), maxTextureSide(), 1, true));
    EXPECT_FALSE(image->initWithRawData(row.data(), maxTextureSide() + 1, 1, true));

    // A GL of small textures: what it cannot hold is refused before decoding.
    const int before = maxTextureSide();
    recordGLMaxTextureSize(16);
    writeSolidPng("seventeen.png", 17, 2, Color4B(1, 1, 1, 255));
    EXPECT_FALSE(image->initWithImageFile("seventeen.png"));
    // Exactly 16 is accepted where 17 was refused, and the failed load has not spoiled the image
    // for another.
    EXPECT_TRUE(image->initWithRawData(row.data(), 16, 1, true));
    // Put back so that later tests in this process do not run with a limit of 16.
    recordGLMaxTextureSize(before);
}

} // namespace
} // namespace engine::testing
