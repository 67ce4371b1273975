// One frame of 2,000 sprites from one sheet and 50 labels of one font: visit,
// sort, batch and draw on the headless context (finished, so the
// rasteriser's time counts), in time and in draw calls.

#include "bench/engine/support/DrawnFrame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/labels/Label.h"
#include "engine/nodes/Node.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kScreen = 512;
constexpr int kSprites = 2000;
constexpr int kFramesInSheet = 16;
constexpr int kLabels = 50;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void BM_FrameOf2000SheetSpritesAnd50Labels(benchmark::State& state) {
    auto context = GLContext::createHeadless(kScreen, kScreen, GLContextAttrs());
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // A 4x4 sheet of 32x32 frames, each its own colour.
    std::vector<uint8_t> pixels(128 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = &pixels[(std::size_t(y) * 128 + x) * 4];
            p[0] = uint8_t(x * 2);
            p[1] = uint8_t(y * 2);
            p[2] = uint8_t((x / 32 + y / 32) * 30);
            p[3] = 255;
        }
    }
    RefPtr<Image> image(new Image());
    image->release();
    image->initWithRawData(pixels.data(), 128, 128, true);
    Texture2D* sheet = TextureCache::getInstance()->addImage(image, "bench-sheet");

    RefPtr<Node> root = Node::create();
    for (int i = 0; i < kSprites; ++i) {
        const int frame = i % kFramesInSheet;
        Sprite* sprite = Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(sheet, Rect(32.0f * (frame % 4), 32.0f * (frame / 4), 32, 32)));
        sprite->setPosition(float((i * 37) % kScreen), float((i * 91) % kScreen));
        sprite->setRotation(float(i % 360));
        root->addChild(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
        Label* label = Label::createWithTTF("Score " + std::to_string(i * 1234), kFont, 20);
        if (!label) {
            state.SkipWithError("font missing");
            return;
        }
        label->setPosition(float((i * 53) % kScreen), float((i * 29) % kScreen));
        root->addChild(label);
    }
    AutoreleasePool::current().drain();

    Renderer renderer;
    bench::setUpSquareFrame(renderer, kScreen);
    float drift = 0.0f;
    for (auto _ : state) {
        // Moving the root dirties every transform, as a scrolling level does.
        root->setPositionX(drift);
        drift = drift == 0.0f ? 1.0f : 0.0f;
        bench::drawFrame(renderer, *root);
    }
    bench::reportDrawCounters(state, renderer);
    root.reset();
    TextureCache::destroyInstance();
}
BENCHMARK(BM_FrameOf2000SheetSpritesAnd50Labels)->Unit(benchmark::kMillisecond);

} // namespace
