/*
 * Formats each message once, writes it to the platform log if its priority is shown, and keeps a
 * copy while a capture is running. The capture is one buffer for the whole process, and each
 * access to it holds its mutex.
 */
#include "engine/jni/AndroidLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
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

} // namespace

void androidLog(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = formatLogMessage(format, args);
    va_end(args);

    // The priority filters only the written line: a running capture also gets the messages that
    // are not shown.
    if (isLogShown(priority)) writeLogLine(priority, tag, message.c_str());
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
    // Empties the buffer without ending the capture.
    return std::exchange(log.lines, {});
}

} // namespace engine
