#include "engine/jni/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Capture {
    std::mutex mutex;
    bool running = false;
    std::vector<AndroidLogLine> lines;
};

Capture& capture() {
    static Capture instance;
    return instance;
}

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

void androidLog(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);
    va_end(args);

    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag, message.c_str());
    Capture& log = capture();
    std::lock_guard lock(log.mutex);
    if (log.running) log.lines.push_back({priority, tag, std::move(message)});
}

void startAndroidLogCapture() {
    Capture& log = capture();
    std::lock_guard lock(log.mutex);
    log.running = true;
}

void stopAndroidLogCapture() {
    Capture& log = capture();
    std::lock_guard lock(log.mutex);
    log.running = false;
    log.lines.clear();
}

std::vector<AndroidLogLine> takeAndroidLog() {
    Capture& log = capture();
    std::lock_guard lock(log.mutex);
    return std::exchange(log.lines, {});
}

} // namespace engine
