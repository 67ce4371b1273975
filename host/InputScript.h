#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Application;
class GLView;
} // namespace engine

namespace host {

// One line of an input script. Coordinates are screen pixels with the origin
// at the top-left, as the platform reports them.
struct InputEvent {
    enum class Kind {
        TOUCH_BEGAN,
        TOUCH_MOVED,
        TOUCH_ENDED,
        TOUCH_CANCELLED,
        KEY_BACK,
        SCROLL,
        BACKGROUND,
        FOREGROUND,
    };

    int64_t frame = 0;
    Kind kind = Kind::KEY_BACK;
    intptr_t touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scrollX = 0.0f;
    float scrollY = 0.0f;
};

// Parses the whole script; events come back sorted by frame, lines of one
// frame in file order. False with "line N: reason" on the first bad line.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error);

// Hands scripted events to the engine as the platform would.
class InputPlayer {
public:
    InputPlayer(std::vector<InputEvent> events, engine::GLView* view, engine::Application* application);

    // Delivers every event of the frame (call once per frame, frames rising).
    void deliver(int64_t frame);

private:
    void deliverOne(const InputEvent& event);

    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    engine::GLView* view_;
    engine::Application* application_;
    // The app starts in the foreground: the resume that comes with the launch
    // is the first one, which never reaches the hook. A phone pauses before it
    // resumes, so a background or foreground that repeats the current state
    // has nothing to report.
    bool inBackground_ = false;
};

} // namespace host
