/*
 * Builds each event as one JSON line in the Event's own string and hands it to a shared log file
 * when the Event is destroyed. The file, the frame number and the path aliases live in one static
 * sink behind a mutex that is not recursive, so no function here may call another locking one
 * while it holds the lock. An Event decides at construction whether it records; its field calls
 * then either append to the line or return at once.
 */
#include "engine/base/Trace.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine::trace {

namespace {
struct PathAlias {
    std::string folder;
    std::string alias;
};

struct Sink {
    std::mutex mutex;
    std::FILE* file = nullptr;
    uint64_t frame = 0;
    std::vector<PathAlias> aliases;
};

// Built on first use, so tracing works even from the constructors of other static objects.
Sink& sink() {
    static Sink instance;
    return instance;
}

// The folder must end where the text does or at a "/": "/tmp/w" is no alias
// of "/tmp/writable".
std::string withAliases(std::string_view text) {
    std::string out(text);
    std::lock_guard lock(sink().mutex);
    // Aliases apply in the order they were set, and a later one also sees the text an earlier one
    // put in.
    for (const PathAlias& each : sink().aliases) {
        for (std::size_t at = out.find(each.folder); at != std::string::npos; at = out.find(each.folder, at)) {
            const std::size_t end = at + each.folder.size();
            if (end == out.size() || out[end] == '/') {
                out.replace(at, each.folder.size(), each.alias);
                // The search goes on behind the inserted alias; an alias that contains its own
                // folder would otherwise be replaced without end.
                at += each.alias.size();
            } else {
                // With folder "/a/b", the text "/a/bc:/a/b/d" is passed over at 0, where "c"
                // follows, and replaced at 6, giving "/a/bc:<w>/d" for the alias "<w>".
                at = end;
            }
        }
    }
    return out;
}
} // namespace

bool open(const std::string& path) {
    // Called before the lock is taken, since close() takes it too. The previous log is therefore
    // closed even when the new file cannot be opened.
    close();
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::lock_guard lock(sink().mutex);
    sink().file = file;
    return true;
}

void close() {
    std::lock_guard lock(sink().mutex);
    if (sink().file) {
        std::fclose(sink().file);
        sink().file = nullptr;
    }
}

bool isOpen() {
    std::lock_guard lock(sink().mutex);
    return sink().file != nullptr;
}

void setFrame(uint64_t frame) {
    std::lock_guard lock(sink().mutex);
    sink().frame = frame;
}

uint64_t frame() {
    std::lock_guard lock(sink().mutex);
    return sink().frame;
}

void setPathAlias(std::string_view folder, std::string_view alias) {
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    // An empty folder would be found at every position of a text. The root "/" keeps its slash
    // above and so is not empty.
    if (folder.empty()) return;
    std::lock_guard lock(sink().mutex);
    sink().aliases.push_back({std::string(folder), std::string(alias)});
}

std::string escapeJson(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    // Read as unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control
    // characters below; they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

Event::Event(std::string_view type) : active_(isOpen()) {
    if (!active_) return;
    line_ = "{\"frame\":" + std::to_string(frame()) + ",\"event\":\"" + escapeJson(type) + "\"";
}

Event::~Event() {
    if (!active_) return;
    line_ += "}\n";
    std::lock_guard lock(sink().mutex);
    // Checked again because the log may have been closed since the constructor looked; the line is
    // then dropped.
    if (sink().file) {
        std::fwrite(line_.data(), 1, line_.size(), sink().file);
        // Flushed after each line, so that a later crash does not lose it in the stdio buffer.
        std::fflush(sink().file);
    }
}

void Event::appendKey(std::string_view key) {
    line_ += ",\"";
    line_ += escapeJson(key);
    line_ += "\":";
}

Event& Event::field(std::string_view key, std::string_view value) {
    if (!active_) return *this;
    appendKey(key);
    line_ += '"';
    // Aliases go in before escaping, because the folder is stored unescaped and would not match
    // once a quote or backslash in it had been doubled up.
    line_ += escapeJson(withAliases(value));
    line_ += '"';
    return *this;
}

Event& Event::field(std::string_view key, int64_t value) {
    if (!active_) return *this;
    appendKey(key);
    line_ += std::to_string(value);
    return *this;
}

Event& Event::field(std::string_view key, double value) {
    if (!active_) return *this;
    appendKey(key);
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) {
        line_ += "null";
        return *this;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    line_ += buffer;
    return *this;
}

Event& Event::field(std::string_view key, const std::vector<std::string>& values) {
    if (!active_) return *this;
    appendKey(key);
    line_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line_ += ',';
        line_ += '"';
        line_ += escapeJson(withAliases(values[i]));
        line_ += '"';
    }
    line_ += ']';
    return *this;
}

Event& Event::field(std::string_view key, bool value) {
    if (!active_) return *this;
    appendKey(key);
    line_ += value ? "true" : "false";
    return *this;
}

} // namespace engine::trace
