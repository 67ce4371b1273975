#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// Readable colours in failure messages.
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

} // namespace engine

namespace engine::testing {

inline Color4B toBytes(const Color4F& c) {
    return Color4B(uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f),
                   uint8_t(c.a * 255 + 0.5f));
}

// Writes a PNG of straight RGBA made by `colorAt(x, y)` (y down) and returns its path.
inline std::string writePng(const std::string& path, int width, int height,
                            const std::function<Color4B(int, int)>& colorAt) {
    std::vector<uint8_t> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color4B c = colorAt(x, y);
            uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    Image::savePNG(path, rgba.data(), width, height);
    return path;
}

// A PNG of one colour.
inline std::string writeSolidPng(const std::string& path, int width, int height, const Color4B& color) {
    return writePng(path, width, height, [color](int, int) { return color; });
}

// Channel-wise equality within a tolerance (the rasteriser rounds).
inline bool colorNear(const Color4B& a, const Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// A 256x256 headless GL context shared by the tests of the process (made
// once: contexts are slow to make), a renderer whose design space is the
// screen (one point per pixel, origin bottom-left), and fresh texture,
// sprite-frame and director state for every test. Tests skip when the
// machine has no EGL.
class GLTestFixture : public EngineFixture {
protected:
    static constexpr int kSize = 256;

    static GLContext* context() {
        static std::unique_ptr<GLContext> shared = GLContext::createHeadless(kSize, kSize, GLContextAttrs());
        return shared.get();
    }

    void SetUp() override {
        EngineFixture::SetUp();
        if (!context()) GTEST_SKIP() << "no headless GL context on this machine";
        context()->makeCurrent();
        GLStateCache::invalidate();
        renderer_ = std::make_unique<Renderer>();
        renderer_->setProjection(Mat4::orthographic(0, kSize, 0, kSize, -1024, 1024));
        renderer_->setVisibleRect(Rect(0, 0, kSize, kSize));
    }

    void TearDown() override {
        renderer_.reset();
        AutoreleasePool::current().drain();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        EngineFixture::TearDown();
    }

    Renderer* renderer() const { return renderer_.get(); }

    // Clears, visits the tree from the root with the renderer, renders, and
    // reads the frame back.
    void drawFrame(Node* root, const Color4F& clearColor = Color4F(0, 0, 0, 1)) {
        context()->bindFramebuffer();
        renderer_->clear(clearColor);
        if (root) root->visit(renderer_.get(), Mat4(), VISIT_TRANSFORM_DIRTY);
        renderer_->render();
        pixels_ = context()->readPixels();
    }

    // The pixel at design point (x, y) of the last frame, y up from the bottom.
    Color4B pixel(int x, int y) const {
        const std::size_t i = (std::size_t(kSize - 1 - y) * kSize + std::size_t(x)) * 4;
        return Color4B(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
    }

    // The last frame as a PNG in the test's working folder, for looking at.
    void saveFrame(const std::string& path) const { Image::savePNG(path, pixels_.data(), kSize, kSize); }

    // The frame that pixel() probes; tests that draw through the director read it themselves.
    std::vector<uint8_t> pixels_;

private:
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine::testing
