/*
 * Formats engine messages into a string, writes them at info priority and copies error lines into
 * the trace. The priority threshold is only stored and answered here; log() does not consult it.
 */
#include "engine/base/Log.h"

#include "engine/base/LogWriter.h"
#include "engine/base/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

// Atomic, so it can be set and read from different threads.
std::atomic<int> shownFrom{ANDROID_LOG_VERBOSE};

} // namespace

void setLogShownFrom(int priority) { shownFrom.store(priority); }

bool isLogShown(int priority) { return priority >= shownFrom.load(); }

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatLogMessage(format, args);
    va_end(args);
    writeLogLine(ANDROID_LOG_INFO, nullptr, message.c_str());
    // What the game could not use must show in a run's record too.
    if (message.rfind("ERROR:", 0) == 0) trace::Event("error").field("message", message);
}

std::string formatLogMessage(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and leaves args for the second
    // pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting failure gives a negative length and ends as an empty message.
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The extra byte is for the terminator, which lands on the string's own.
    if (length > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);
    return message;
}

} // namespace engine
