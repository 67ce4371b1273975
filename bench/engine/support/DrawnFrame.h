#pragma once

#include "bench/support/ThreadClock.h"
#include "engine/nodes/Node.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace engine::bench {

// A renderer for a square headless frame of `side` pixels.
inline void setUpSquareFrame(Renderer& renderer, int side) {
    const float size = static_cast<float>(side);
    renderer.setProjection(Mat4::orthographic(0, size, 0, size, -1024, 1024));
    renderer.setVisibleRect(Rect(0, 0, size, size));
}

// The main thread's CPU time of frames' visits. A visit queues and batches
// every command, so this is the engine's own work of a frame but for
// render()'s few state calls: a direct figure, where the difference of two
// frames' times, each mostly Mesa's, carries the noise of both.
struct VisitClock {
    double seconds = 0;

    // Per iteration, in microseconds.
    void report(benchmark::State& state, const char* name) const {
        state.counters[name] = benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
    }
};

// One whole frame of the tree, waited for: the rasteriser's time counts too.
inline void drawFrame(Renderer& renderer, Node& root, VisitClock* visits = nullptr) {
    renderer.clear(Color4F(0, 0, 0, 1));
    const double start = visits ? threadCpuSeconds() : 0.0;
    root.visit(&renderer, Mat4(), VISIT_TRANSFORM_DIRTY);
    if (visits) visits->seconds += threadCpuSeconds() - start;
    renderer.render();
    glFinish();
}

inline void reportDrawCounters(benchmark::State& state, const Renderer& renderer) {
    state.counters["draw_calls"] = double(renderer.getDrawnBatches());
    state.counters["vertices"] = double(renderer.getDrawnVertices());
}

} // namespace engine::bench
