#pragma once

#include <string>
#include <vector>

namespace engine {

// Priorities of the platform log, in its numbering.
enum AndroidLogPriority {
    ANDROID_LOG_VERBOSE = 2,
    ANDROID_LOG_DEBUG = 3,
    ANDROID_LOG_INFO = 4,
    ANDROID_LOG_WARN = 5,
    ANDROID_LOG_ERROR = 6,
};

// The platform log, printf-style: one line on standard error
// ("D/tag: message"), and a copy in the capture while one is running.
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
