// One frame of a 30-bone skeleton, as the comics play it: the tracks
// advanced and applied, world transforms, quads rebuilt and drawn. Update
// alone, and update with the draw on the headless context (finished, so the
// rasteriser's time counts).

#include "bench/engine/support/DrawnFrame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/sprites/SpriteFrame.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kScreen = 512;
constexpr int kBones = 30;

// A chain of 30 bones, each with a slot and a 32x16 region, every bone keyed
// in rotation, translation and scale over a looping two-second clip, and every
// other slot blinking.
std::string chainSkeleton() {
    // The root bone stands in the middle of the 512-pixel frame.
    std::string bones = R"({"name": "b0", "x": 256, "y": 256})";
    std::string slots, attachments, timelines, slotTimelines;
    for (int i = 0; i < kBones; ++i) {
        const std::string b = "b" + std::to_string(i);
        if (i > 0) {
            // Each bone sits 12 along its parent and turns 11 degrees more, so before animation
            // the last is turned 29 * 11 = 319 degrees and the chain curls round instead of
            // running off the frame. Parents are listed ahead of their children.
            bones += R"(, {"name": ")" + b + R"(", "parent": "b)" + std::to_string(i - 1) +
                     R"(", "length": 12, "x": 12, "rotation": 11})";
        }
        slots +=
            std::string(i ? ", " : "") + R"({"name": ")" + b + R"(", "bone": ")" + b + R"(", "attachment": "part"})";
        // An offset of 6 puts the region halfway along the 12 units between two bones.
        attachments += std::string(i ? ", " : "") + "\"" + b + R"(": {"part": {"x": 6}})";
        // Rotation and scale end on their starting values, so they loop smoothly; translation ends
        // at (2, 1) and jumps back to 0.
        timelines += std::string(i ? ", " : "") + "\"" + b +
                     R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 20}, {"time": 2, "angle": 0}],
                           "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 2, "y": 1}],
                           "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.1, "y": 0.9}, {"time": 2, "x": 1, "y": 1}]})";
        // Slots 0, 2 and so on up to 28 lose their part from 0.5 s to 1 s, so the number of quads
        // changes during the clip. Slot 0 is among them, which is why testing i is enough to place
        // the commas.
        if (i % 2 == 0) {
            slotTimelines +=
                std::string(i ? ", " : "") + "\"" + b +
                R"(": {"attachment": [{"time": 0, "name": "part"}, {"time": 0.5, "name": null}, {"time": 1, "name": "part"}]})";
        }
    }
    return R"({"skeleton": {"width": 512, "height": 512}, "bones": [)" + bones + "], \"slots\": [" + slots +
           "], \"attachments\": {" + attachments + "}, \"animations\": {\"wave\": {\"duration\": 2, \"bones\": {" +
           timelines + "}, \"slots\": {" + slotTimelines + "}}}}";
}

std::shared_ptr<const SkeletonData> chainData() {
    // Every byte is 200, alpha included, so the parts are slightly translucent and blend where
    // they overlap.
    std::vector<uint8_t> pixels(32 * 16 * 4, 200);
    RefPtr<Image> image(new Image());
    image->release();
    image->initWithRawData(pixels.data(), 32, 16, true);
    Texture2D* texture = TextureCache::getInstance()->addImage(image, "bench-skeleton-part");
    SpriteFrameMap regions;
    // The key must equal the attachment name used in the skeleton's text.
    regions["part"] = SpriteFrame::createWithTexture(texture, Rect(0, 0, 32, 16));
    return readSkeletonData(chainSkeleton(), regions, 1.0f);
}

void BM_SkeletonUpdate30Bones(benchmark::State& state) {
    auto data = chainData();
    if (!data) {
        state.SkipWithError("the skeleton did not read");
        return;
    }
    RefPtr<SkeletonAnimation> skeleton = SkeletonAnimation::createWithData(data);
    // Looping keeps the tracks busy for any number of iterations; at 1/60 s a step the clip
    // repeats every 120 updates.
    skeleton->setAnimation(0, "wave", true);
    AutoreleasePool::current().drain();
    for (auto _ : state) {
        skeleton->update(1.0f / 60.0f);
        // The last bone's world transform depends on all its ancestors, so reading it keeps the
        // whole chain's result in use.
        benchmark::DoNotOptimize(skeleton->getPose().bones().back().world.tx);
    }
    // The skeleton lets go of its region before the texture cache is destroyed.
    skeleton.reset();
    TextureCache::destroyInstance();
}
BENCHMARK(BM_SkeletonUpdate30Bones)->Unit(benchmark::kMicrosecond);

void BM_SkeletonUpdateAndDraw30Bones(benchmark::State& state) {
    // Made before the texture and the renderer, and destroyed after them.
    auto context = GLContext::createHeadless(kScreen, kScreen, GLContextAttrs());
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    auto data = chainData();
    if (!data) {
        state.SkipWithError("the skeleton did not read");
        return;
    }
    RefPtr<Node> root = Node::create();
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(data);
    skeleton->setAnimation(0, "wave", true);
    // The root now holds the skeleton, so the raw pointer outlives the drain below and can still
    // be updated in the loop.
    root->addChild(skeleton);
    AutoreleasePool::current().drain();

    Renderer renderer;
    bench::setUpSquareFrame(renderer, kScreen);
    for (auto _ : state) {
        // A fixed step makes the animation advance equally per iteration, however long the drawing
        // takes.
        skeleton->update(1.0f / 60.0f);
        bench::drawFrame(renderer, *root);
    }
    bench::reportDrawCounters(state, renderer);
    // Releases the tree, and the skeleton with it, before the cache and while the context is
    // alive.
    root.reset();
    TextureCache::destroyInstance();
}
BENCHMARK(BM_SkeletonUpdateAndDraw30Bones)->Unit(benchmark::kMicrosecond);

} // namespace
