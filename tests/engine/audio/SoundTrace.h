#pragma once

#include "engine/base/Trace.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>
#include <string>
#include <vector>

namespace engine::testing {

// One "sound" line of the run's trace.
struct TracedSound {
    std::string op;
    std::string file;
    bool loop = false;
    float volume = 0.0f;
    int id = -1;

    bool operator==(const TracedSound& other) const {
        return op == other.op && file == other.file && loop == other.loop && volume == other.volume;
    }
};

inline std::ostream& operator<<(std::ostream& out, const TracedSound& sound) {
    return out << sound.op << " " << sound.file << " loop=" << sound.loop << " volume=" << sound.volume
               << " id=" << sound.id;
}

// Records the trace into the file while it lives; take() gives the sound
// lines written since the previous take, in order.
class SoundTrace {
public:
    explicit SoundTrace(const std::filesystem::path& path = std::filesystem::current_path() / "sound-trace.jsonl")
        : path_(path.string()) {
        trace::open(path_);
    }
    ~SoundTrace() { trace::close(); }

    std::vector<TracedSound> take() {
        std::vector<TracedSound> sounds;
        std::ifstream in(path_);
        in.seekg(taken_);
        for (std::string line; std::getline(in, line);) {
            if (line.find(R"("event":"sound")") == std::string::npos) continue;
            TracedSound sound;
            sound.op = field(line, "op");
            sound.file = field(line, "file");
            sound.loop = field(line, "loop") == "true";
            if (auto volume = field(line, "volume"); !volume.empty()) sound.volume = std::stof(volume);
            if (auto id = field(line, "id"); !id.empty()) sound.id = std::stoi(id);
            sounds.push_back(sound);
        }
        in.clear();
        taken_ = in.tellg();
        return sounds;
    }

private:
    // The value's text (strings without their quotes; the trace's file names
    // need no escapes), "" when the line lacks the key.
    static std::string field(const std::string& line, std::string_view key) {
        const std::string tag = "\"" + std::string(key) + "\":";
        std::size_t at = line.find(tag);
        if (at == std::string::npos) return "";
        at += tag.size();
        if (line[at] == '"') return line.substr(at + 1, line.find('"', at + 1) - at - 1);
        return line.substr(at, line.find_first_of(",}", at) - at);
    }

    std::string path_;
    std::streampos taken_ = 0;
};

} // namespace engine::testing
