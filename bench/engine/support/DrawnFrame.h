#pragma once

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

// One whole frame of the tree, waited for: the rasteriser's time counts too.
inline void drawFrame(Renderer& renderer, Node& root) {
    renderer.clear(Color4F(0, 0, 0, 1));
    root.visit(&renderer, Mat4(), VISIT_TRANSFORM_DIRTY);
    renderer.render();
    glFinish();
}

inline void reportDrawCounters(benchmark::State& state, const Renderer& renderer) {
    state.counters["draw_calls"] = double(renderer.getDrawnBatches());
    state.counters["vertices"] = double(renderer.getDrawnVertices());
}

} // namespace engine::bench
