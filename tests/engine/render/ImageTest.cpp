#include "engine/render/Image.h"

#include "tests/engine/render/GLTestFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <jpeglib.h>

namespace engine::testing {
namespace {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A solid-colour JPEG through libjpeg, so the decoder has something of ours to read.
void writeJpeg(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 3] = r;
        row[std::size_t(x) * 3 + 1] = g;
        row[std::size_t(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

RefPtr<Image> makeImage() {
    RefPtr<Image> image(new Image());
    image->release();
    return image;
}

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
        EXPECT_EQ(image->getDataLen(), 0u);
    }
    RefPtr<Image> missing = makeImage();
    EXPECT_FALSE(missing->initWithImageFile("no-such-file.png"));
}

} // namespace
} // namespace engine::testing
