#pragma once

#include "level/LevelMessages.h"

#include <chrono>
#include <string>

namespace engine {
class Node;
}

// The run's trace line of one level load, written when it goes out of scope:
//   {"event":"level","file":...,"loaded":true,"nodes":12,"messages":[...]}
// "nodes" counts the level nodes below the scene; "messages" holds every
// line the runtime gave meanwhile, on standard output or the log. A load time
// ("ms") is only written once switched on, so that two runs with the same
// inputs still write the same trace.
class LevelLoadTrace {
public:
    explicit LevelLoadTrace(std::string file);
    ~LevelLoadTrace();
    LevelLoadTrace(const LevelLoadTrace&) = delete;
    LevelLoadTrace& operator=(const LevelLoadTrace&) = delete;

    // The load succeeded; its level nodes are counted below the scene.
    void loaded(const engine::Node& scene);

    static void setLoadTimesTraced(bool traced);
    static int countLevelNodesBelow(const engine::Node& node);

private:
    std::string file_;
    LevelMessageCapture messages_;
    std::chrono::steady_clock::time_point start_;
    bool loaded_ = false;
    int nodes_ = 0;
};
