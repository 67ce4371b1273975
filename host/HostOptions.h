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
    bool headless = false;
    // Start of a wall clock that moves with the frames (seconds since the
    // epoch); unset: the system's clock.
    std::optional<double> clockStart;
    // (frame, PNG path): the frame is saved once it has been drawn.
    std::vector<std::pair<int64_t, std::string>> screenshots;
    bool help = false;
};

// False with a one-line reason on an unknown option, a missing or malformed value.
bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error);

std::string hostUsage();

} // namespace host
