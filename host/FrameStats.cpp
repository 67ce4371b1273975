/*
 * Averages the wall time of a block of frames and writes one JSON line per full block, flushed at
 * once so that the file can be read during the run. frameBegins stamps the start and frameEnds
 * adds the time since then, so the two go in pairs. Until open succeeds, frameEnds does nothing.
 */
#include "host/FrameStats.h"

#include "engine/base/Trace.h"
#include "engine/nodes/Scene.h"

#include <unistd.h>

#include <cstdio>

namespace host {
namespace {

// The process's resident memory in KB, 0 where the system does not say.
long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    // The second number of statm is the resident size in pages: 5000 pages of 4096 bytes give 5000
    // * 4 = 20000 KB.
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

bool FrameStats::open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    return out_.is_open();
}

void FrameStats::frameBegins() { frameStart_ = std::chrono::steady_clock::now(); }

void FrameStats::frameEnds(int64_t frame, const engine::Scene* running) {
    if (!out_.is_open()) return;
    spent_ += std::chrono::steady_clock::now() - frameStart_;
    if (++frames_ < kFramesPerLine) return;
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.3f", spent_.count() / static_cast<double>(frames_));
    out_ << "{\"frame\":" << frame << ",\"scene\":\"" << engine::trace::escapeJson(running ? running->getTraceName() : "")
         << "\",\"rssKb\":" << residentKilobytes() << ",\"frameMs\":" << cost << "}\n";
    out_.flush();
    // Count and sum restart together, so the next mean covers its own block alone; frames short of
    // a full block at the end of a run write no line.
    frames_ = 0;
    spent_ = {};
}

} // namespace host
