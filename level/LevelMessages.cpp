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
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void deliver(LevelMessageChannel channel, const std::string& text) {
    levelDeliverToCaptures(text);
    if (const LevelMessageSink& sink = currentSink()) {
        sink(channel, text);
    } else if (channel == LevelMessageChannel::StandardOutput) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    } else {
        engine::log("%s", text.c_str());
    }
}

} // namespace

void levelDeliverToCaptures(const std::string& text) {
    for (LevelMessageCapture* capture : captures()) capture->messages_.push_back(text);
}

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
