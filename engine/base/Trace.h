#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::trace {

// The run's event log: JSON lines, one event a line, each stamped with the
// frame number. Nothing is recorded (and nothing costs) until a sink is open.
bool open(const std::string& path);
void close();
bool isOpen();
void setFrame(uint64_t frame);
uint64_t frame();

// Every text traced after this call has each occurrence of the folder (an
// absolute path, with or without its final "/") written as the alias, so
// that two runs from two folders trace the same:
//   setPathAlias("/tmp/run1/writable", "<writable>") traces
//   "/tmp/run1/writable/AppConfig.plist" as "<writable>/AppConfig.plist".
void setPathAlias(std::string_view folder, std::string_view alias);

// Collects fields and writes the line when it goes out of scope:
//   trace::Event("scene").field("kind", "MainMenu");
// gives {"frame":12,"event":"scene","kind":"MainMenu"}.
class Event {
public:
    explicit Event(std::string_view type);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& field(std::string_view key, std::string_view value);
    Event& field(std::string_view key, const char* value) { return field(key, std::string_view(value)); }
    Event& field(std::string_view key, const std::string& value) { return field(key, std::string_view(value)); }
    Event& field(std::string_view key, int64_t value);
    Event& field(std::string_view key, int value) { return field(key, static_cast<int64_t>(value)); }
    Event& field(std::string_view key, double value);
    Event& field(std::string_view key, bool value);
    // A JSON array of strings.
    Event& field(std::string_view key, const std::vector<std::string>& values);

private:
    void appendKey(std::string_view key);

    bool active_;
    std::string line_;
};

// JSON string escaping, shared with anyone who writes JSON by hand.
std::string escapeJson(std::string_view text);

} // namespace engine::trace
