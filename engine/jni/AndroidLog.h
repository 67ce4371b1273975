#pragma once

#include "engine/base/LogWriter.h"

#include <string>
#include <vector>

namespace engine {

// The platform log, printf-style: one line in the platform's log (on Linux
// "D/tag: message" on standard error), and a copy in the capture while one
// is running.
void androidLog(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

struct AndroidLogLine {
    int priority;
    std::string tag;
    std::string message;
};

// The capture is off unless started, so a long run does not grow it. Safe
// from any thread: Java threads log too.
void startAndroidLogCapture();
void stopAndroidLogCapture();
// The lines captured since the last take, oldest first.
std::vector<AndroidLogLine> takeAndroidLog();

} // namespace engine
