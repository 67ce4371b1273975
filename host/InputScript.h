#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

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
//
// A line happens at an absolute frame ("120 touch ..."), or relative to each
// start of a scene of one kind ("MapMenu+30 touch ...": 30 frames after every
// start of a MapMenu), optionally again every P frames while that scene runs
// ("SubmarineLayer+10/60 touch ..."). Relative lines let one script drive a
// session whose screens come and go at frames nobody knows in advance.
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

    // The absolute frame, or the offset from the scene's start.
    int64_t frame = 0;
    // Empty for an absolute line; else the trace name of the scene kind.
    std::string scene;
    // With a scene: 0 happens once a start, P > 0 again every P frames.
    int64_t period = 0;
    Kind kind = Kind::KEY_BACK;
    intptr_t touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scrollX = 0.0f;
    float scrollY = 0.0f;
};

// Parses the whole script; absolute events come back sorted by frame, lines
// of one frame in file order, relative ones after them in file order. False
// with "line N: reason" on the first bad line.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error);

// Hands scripted events to the engine as the platform would.
class InputPlayer {
public:
    InputPlayer(std::vector<InputEvent> events, engine::GLView* view, engine::Application* application);

    // Delivers every event of the frame (call once per frame, frames rising,
    // before the frame's step): the absolute ones, then those relative to the
    // running scene, each in file order.
    void deliver(int64_t frame);

private:
    void deliverOne(const InputEvent& event);
    void noticeSceneStart(int64_t frame);

    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    std::vector<InputEvent> sceneEvents_;
    // Held, so that a new scene can never take the address of the one seen
    // last and pass unnoticed.
    engine::RefPtr<engine::Scene> scene_;
    std::string sceneName_;
    int64_t sceneStart_ = 0;
    engine::GLView* view_;
    engine::Application* application_;
    // The app starts in the foreground: the resume that comes with the launch
    // is the first one, which never reaches the hook. A phone pauses before it
    // resumes, so a background or foreground that repeats the current state
    // has nothing to report.
    bool inBackground_ = false;
};

} // namespace host
