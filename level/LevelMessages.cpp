/*
 * Formats the runtime's messages and passes them on. levelPrint and levelLog differ only in the
 * channel they name; both go through deliver, which first copies the text into the open captures
 * and then gives it to the sink, or to the engine's log when no sink is set. The sink and the list
 * of captures are function statics, made at first use and shared by the whole program.
 */
#include "level/LevelMessages.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <utility>
#include <vector>

// Gives a message to every open capture.
void levelDeliverToCaptures(const std::string& text);

namespace {

LevelMessageSink& currentSink() {
    static LevelMessageSink sink;
    return sink;
}

std::vector<LevelMessageCapture*>& captures() {
    static std::vector<LevelMessageCapture*> open;
    return open;
}

std::string formatted(const char* format, va_list args) {
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // second call. "%d nodes" with 12 measures 8; the second call writes those 8 characters and
    // puts its end mark on the string's own terminator. A failed or empty format gives an empty
    // text.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// Printed messages carry their own blank lines around them; the log takes
// each non-empty line as a line of its own, so an "ERROR:" starts its line.
void logEachLine(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The text goes in as an argument, so a percent sign inside it is not read as a format.
        if (end > start) engine::log("%s", text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

void deliver(LevelMessageChannel channel, const std::string& text) {
    levelDeliverToCaptures(text);
    if (const LevelMessageSink& sink = currentSink()) {
        sink(channel, text);
    } else if (channel == LevelMessageChannel::StandardOutput) {
        logEachLine(text);
    } else {
        engine::log("%s", text.c_str());
    }
}

} // namespace

void levelDeliverToCaptures(const std::string& text) {
    for (LevelMessageCapture* capture : captures()) capture->messages_.push_back(text);
}

// The list holds bare addresses, so each capture must take itself out again before it dies.
LevelMessageCapture::LevelMessageCapture() { captures().push_back(this); }

LevelMessageCapture::~LevelMessageCapture() {
    auto& open = captures();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void levelPrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    deliver(LevelMessageChannel::StandardOutput, text);
}

void levelLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    deliver(LevelMessageChannel::EngineLog, text);
}

void setLevelMessageSink(LevelMessageSink sink) { currentSink() = std::move(sink); }
