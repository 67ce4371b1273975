#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace engine {
class Scene;
}

namespace host {

// What a run costs, apart from the trace (whose lines repeat run to run):
// once a second of frames, a JSON line of the last frame, the running scene,
// the process's resident memory and the mean wall time of those frames.
//   {"frame":59,"scene":"SubmarineLayer","rssKb":31204,"frameMs":1.83}
class FrameStats {
public:
    static constexpr int64_t kFramesPerLine = 60;

    // False when the file cannot be written.
    bool open(const std::string& path);

    // Around everything a frame does: input, step, draw, read-back.
    void frameBegins();
    void frameEnds(int64_t frame, const engine::Scene* running);

private:
    std::ofstream out_;
    std::chrono::steady_clock::time_point frameStart_;
    std::chrono::duration<double, std::milli> spent_{0};
    int64_t frames_ = 0;
};

} // namespace host
