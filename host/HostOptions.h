#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// The command line of the host, kept stable: scripts and tests depend on it.
struct HostOptions {
    int width = 1280;
    int height = 720;
    std::string resourceRoot = ".";
    std::string writableDir;
    int64_t frames = 600;
    float delta = 1.0f / 60.0f;
    std::string inputScript;
    std::string traceFile;
    // Once a second of frames: the scene, resident memory and frame cost.
    std::string frameStatsFile;
    bool headless = false;
    // The platform log's debug lines on standard error too.
    bool debugLog = false;
    // Start of a wall clock that moves with the frames (seconds since the
    // epoch); unset: the system's clock.
    std::optional<double> clockStart;
    // Seed of the game's draws at start; unset: the start hook's own (0).
    std::optional<long> seed;
    // (frame, PNG path): the frame is saved once it has been drawn.
    std::vector<std::pair<int64_t, std::string>> screenshots;
    // A level or asset file shown in a plain level scene in place of the game.
    std::string levelFile;
    // Frames after which every level node of the running scene is traced.
    std::vector<int64_t> nodeFrames;
    // The physics world's shapes drawn over the level's nodes (with --level).
    bool physicsShapes = false;
    // Level loads trace their milliseconds ("ms"), which differ run to run.
    bool loadTimes = false;
    // A property list of keys and values put into the game's key-value store
    // (and flushed) before the game starts.
    std::string storeFile;
    // A level index whose run opens in place of the first screen.
    std::optional<int> playLevel;
    // (URL, local file): the download service answers the URL with the file
    // (the time service, the configuration); every other download fails.
    std::vector<std::pair<std::string, std::string>> served;
    bool help = false;
};

// False with a one-line reason on an unknown option, a missing or malformed value.
bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error);

std::string hostUsage();

} // namespace host
