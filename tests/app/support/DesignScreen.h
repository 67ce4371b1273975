#pragma once

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct ScreenShape {
    int width, height;
};

inline std::ostream& operator<<(std::ostream& out, const ScreenShape& shape) {
    return out << shape.width << "x" << shape.height;
}

struct Rgba {
    int r, g, b, a;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A headless screen of a shape on which the director draws the 960 by 640
// design widened to it, its frames read back. At the shapes the tests use a
// design point is a pixel.
class DesignScreen {
public:
    // Makes the context current and gives the director a view of the shape;
    // false when the machine has no headless GL context.
    bool open(const ScreenShape& screenShape) {
        shape = screenShape;
        context = engine::GLContext::createHeadless(shape.width, shape.height, engine::GLView::getGLContextAttrs());
        if (!context) return false;
        context->makeCurrent();
        engine::GLStateCache::invalidate();
        engine::GLView* view = engine::GLView::create();
        view->setFrameSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
        engine::Director::getInstance()->setOpenGLView(view);
        view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
        return true;
    }
    void close() { context.reset(); }

    // Keeps the frame last drawn and saves it as the PNG file `stem`-width.png.
    void readBack(const std::string& stem) {
        pixels = context->readPixels();
        const std::string path = stem + "-" + std::to_string(shape.width) + ".png";
        engine::Image::savePNG(path, pixels.data(), context->width(), context->height());
        std::printf("frame saved: %s\n", path.c_str());
    }
    // The pixel under a design point (y up) of the frame read back.
    Rgba at(float x, float y) const {
        const int column = static_cast<int>(x), row = shape.height - 1 - static_cast<int>(y);
        const std::size_t i = (static_cast<std::size_t>(row) * shape.width + column) * 4;
        return Rgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

private:
    ScreenShape shape{0, 0};
    std::unique_ptr<engine::GLContext> context;
    std::vector<uint8_t> pixels;
};
