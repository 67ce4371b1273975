#pragma once

#include <functional>
#include <string>
#include <vector>

// The runtime's messages. Loading errors and the factory's warnings are
// printed messages, asset, camera, joint, drawing and physics warnings log
// lines; both end in the engine's log (a printed message line by line), so
// one log carries everything the game says. Both pass one sink, so tests and
// the host's trace can capture them.
enum class LevelMessageChannel { StandardOutput, EngineLog };

using LevelMessageSink = std::function<void(LevelMessageChannel channel, const std::string& text)>;

// A printed message, as formatted (no line end is added); the log takes each
// of its non-empty lines.
void levelPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line of the engine's log.
void levelLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where messages go; an empty sink restores the defaults. The sink
// is given every message before (in place of) the default output.
void setLevelMessageSink(LevelMessageSink sink);

// Collects the messages delivered while it lives, beside their usual
// output; nested captures each get every message.
class LevelMessageCapture {
public:
    LevelMessageCapture();
    ~LevelMessageCapture();
    LevelMessageCapture(const LevelMessageCapture&) = delete;
    LevelMessageCapture& operator=(const LevelMessageCapture&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }

private:
    friend void levelDeliverToCaptures(const std::string& text);
    std::vector<std::string> messages_;
};
