#include "engine/base/LogWriter.h"

#include <cstdio>

namespace engine {

namespace {

char priorityLetter(int priority) {
    switch (priority) {
    case ANDROID_LOG_VERBOSE: return 'V';
    case ANDROID_LOG_DEBUG: return 'D';
    case ANDROID_LOG_INFO: return 'I';
    case ANDROID_LOG_WARN: return 'W';
    case ANDROID_LOG_ERROR: return 'E';
    default: return '?';
    }
}

} // namespace

// One fprintf a line, so lines of different threads do not interleave.
void writeLogLine(int priority, const char* tag, const char* message) {
    if (tag) {
        std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag, message);
    } else {
        std::fprintf(stderr, "%s\n", message);
    }
}

} // namespace engine
