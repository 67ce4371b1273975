#pragma once

namespace engine {

// Priorities of the platform log, in its numbering.
enum AndroidLogPriority {
    ANDROID_LOG_VERBOSE = 2,
    ANDROID_LOG_DEBUG = 3,
    ANDROID_LOG_INFO = 4,
    ANDROID_LOG_WARN = 5,
    ANDROID_LOG_ERROR = 6,
};

// Where every log line of the library ends: the platform's log. A null tag
// is a plain engine line. Safe from any thread. One backend per platform
// defines it (on Linux, standard error).
void writeLogLine(int priority, const char* tag, const char* message);

} // namespace engine
