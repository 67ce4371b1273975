/*
 * Reads an input script into events and plays them into the engine frame by frame. The parser
 * turns each line into one event, timed either by a frame number or by an offset from the start of
 * a named scene, and sorts the result so that numbered frames come first in order. The player
 * splits the two kinds: a cursor walks the numbered events once, while the scene events are all
 * tested against the age of the running scene in each frame. Both end in deliverOne, which calls
 * the view, the event dispatcher or the application. deliver expects frame numbers that rise from
 * call to call.
 */
#include "host/InputScript.h"

#include "host/ParseNumber.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"

#include <algorithm>
#include <sstream>

namespace host {

namespace {

// Leaves kind as it was when the word is no phase.
bool parseTouchPhase(const std::string& word, InputEvent::Kind& kind) {
    if (word == "began") kind = InputEvent::Kind::TOUCH_BEGAN;
    else if (word == "moved") kind = InputEvent::Kind::TOUCH_MOVED;
    else if (word == "ended") kind = InputEvent::Kind::TOUCH_ENDED;
    else if (word == "cancelled") kind = InputEvent::Kind::TOUCH_CANCELLED;
    else return false;
    return true;
}

// "FRAME", "SCENE+OFFSET" or "SCENE+OFFSET/PERIOD".
bool parseWhen(const std::string& word, InputEvent& event, std::string& reason) {
    // The last plus splits, so a scene's name may itself hold one. "Menu+30/60" gives scene
    // "Menu", frame 30 and period 60: due 30 frames after the start, then every 60.
    const std::size_t plus = word.rfind('+');
    if (plus == std::string::npos) {
        if (parseNumber(word, event.frame) && event.frame >= 0) return true;
        reason = "bad frame number '" + word + "'";
        return false;
    }
    event.scene = word.substr(0, plus);
    const std::string offset = word.substr(plus + 1);
    const std::size_t slash = offset.find('/');
    // Without a slash the length is npos, and substr then takes the whole offset.
    const bool offsetRead = parseNumber(std::string_view(offset).substr(0, slash), event.frame) && event.frame >= 0;
    const bool periodRead =
        slash == std::string::npos || (parseNumber(std::string_view(offset).substr(slash + 1), event.period) &&
                                       event.period > 0);
    // An empty scene, as in "+30", must be refused: elsewhere an empty name marks an event timed
    // by a plain frame number.
    if (!event.scene.empty() && offsetRead && periodRead) return true;
    reason = "bad scene time '" + word + "' (expected SCENE+FRAMES or SCENE+FRAMES/PERIOD)";
    return false;
}

// One event from the words of a line, or a reason.
bool parseLine(const std::vector<std::string>& words, InputEvent& event, std::string& reason) {
    // The first word exists because the caller skips lines without words.
    if (!parseWhen(words[0], event, reason)) return false;
    if (words.size() < 2) {
        reason = "missing event";
        return false;
    }
    const std::string& kind = words[1];
    // The count must match exactly, so a surplus word on a line is an error too.
    auto expectWords = [&](std::size_t count, const char* form) {
        if (words.size() == count) return true;
        reason = std::string("expected '") + form + "'";
        return false;
    };
    if (kind == "touch") {
        if (!expectWords(6, "FRAME touch began|moved|ended|cancelled ID X Y")) return false;
        if (!parseTouchPhase(words[2], event.kind)) {
            reason = "unknown touch phase '" + words[2] + "'";
            return false;
        }
        if (!parseNumber(words[3], event.touchId) || !parseNumber(words[4], event.x) ||
            !parseNumber(words[5], event.y)) {
            reason = "bad touch numbers";
            return false;
        }
        return true;
    }
    if (kind == "key") {
        if (!expectWords(3, "FRAME key back")) return false;
        if (words[2] != "back") {
            reason = "unknown key '" + words[2] + "'";
            return false;
        }
        event.kind = InputEvent::Kind::KEY_BACK;
        return true;
    }
    if (kind == "scroll") {
        if (!expectWords(6, "FRAME scroll DX DY X Y")) return false;
        event.kind = InputEvent::Kind::SCROLL;
        if (!parseNumber(words[2], event.scrollX) || !parseNumber(words[3], event.scrollY) ||
            !parseNumber(words[4], event.x) || !parseNumber(words[5], event.y)) {
            reason = "bad scroll numbers";
            return false;
        }
        return true;
    }
    if (kind == "background" || kind == "foreground") {
        if (!expectWords(2, kind == "background" ? "FRAME background" : "FRAME foreground")) return false;
        event.kind = kind == "background" ? InputEvent::Kind::BACKGROUND : InputEvent::Kind::FOREGROUND;
        return true;
    }
    reason = "unknown event '" + kind + "'";
    return false;
}

} // namespace

bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error) {
    events.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cuts a comment off; without a '#' find gives npos and the line stays whole. Blank and
        // comment lines still count in number, so an error names the line as an editor shows it.
        line = line.substr(0, line.find('#'));
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) words.push_back(word);
        if (words.empty()) continue;
        InputEvent event;
        std::string reason;
        if (!parseLine(words, event, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        events.push_back(event);
    }
    // The player's cursor relies on this order. Events of the same frame, and all scene events
    // among themselves, compare equal and keep their script order, so a touch's "began" stays
    // before its "ended" when both share a frame. Times 20, Menu+5, 10 become 10, 20, Menu+5.
    std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) {
        const bool aRelative = !a.scene.empty();
        const bool bRelative = !b.scene.empty();
        if (aRelative || bRelative) return !aRelative && bRelative;
        return a.frame < b.frame;
    });
    return true;
}

InputPlayer::InputPlayer(std::vector<InputEvent> events, engine::GLView* view, engine::Application* application)
    : view_(view), application_(application) {
    // Appending keeps the sorted order within each list.
    for (InputEvent& event : events) (event.scene.empty() ? events_ : sceneEvents_).push_back(std::move(event));
}

void InputPlayer::deliver(int64_t frame) {
    // Events of frames already gone (before the first delivered) are dropped.
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    while (next_ < events_.size() && events_[next_].frame == frame) deliverOne(events_[next_++]);
    if (sceneEvents_.empty()) return;
    // Must come before the age is taken, as it may set sceneStart_ to this frame; the age is then
    // 0, and an event at SCENE+0 is due at once.
    noticeSceneStart(frame);
    const int64_t age = frame - sceneStart_;
    for (const InputEvent& event : sceneEvents_) {
        // The age test also guards the remainder below: at age 0, frame 60 and period 60 the
        // difference of -60 would count as a multiple and fire too early.
        if (event.scene != sceneName_ || age < event.frame) continue;
        // With a start at frame 100, offset 30 and period 60, the event is due at frames 130, 190,
        // 250 and so on; without a period, at 130 alone.
        const bool due = event.period > 0 ? (age - event.frame) % event.period == 0 : age == event.frame;
        if (due) deliverOne(event);
    }
}

// A scene starts when it is running and no fade is: the frame the trace's
// "scene" line names it is the one before its first delivery.
void InputPlayer::noticeSceneStart(int64_t frame) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // While the same scene runs, its start stays put and the age keeps growing.
    if (running == scene_.get()) return;
    scene_ = running;
    const bool fading = dynamic_cast<engine::TransitionFade*>(running) != nullptr;
    // No scene or a fade gives an empty name, which no scene event can have, so all of them wait.
    // When the fade hands over, the running scene differs again and its own start is noted.
    sceneName_ = running && !fading ? running->getTraceName() : std::string();
    sceneStart_ = frame;
}

void InputPlayer::deliverOne(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The view's touch calls take arrays; each event carries one touch, so several fingers in one
    // frame are several calls.
    const intptr_t ids[1] = {event.touchId};
    const float xs[1] = {event.x};
    const float ys[1] = {event.y};
    switch (event.kind) {
    case Kind::TOUCH_BEGAN:
        view_->handleTouchesBegin(1, ids, xs, ys);
        break;
    case Kind::TOUCH_MOVED:
        view_->handleTouchesMove(1, ids, xs, ys);
        break;
    case Kind::TOUCH_ENDED:
        view_->handleTouchesEnd(1, ids, xs, ys);
        break;
    case Kind::TOUCH_CANCELLED:
        view_->handleTouchesCancel(1, ids, xs, ys);
        break;
    case Kind::KEY_BACK: {
        // One script event is a whole key stroke: press and release go out in the same frame.
        engine::EventKeyboard pressed(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        dispatcher->dispatchEvent(&pressed);
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        dispatcher->dispatchEvent(&released);
        break;
    }
    case Kind::SCROLL: {
        engine::EventMouse scroll(engine::EventMouse::MouseEventType::SCROLL);
        // Touches go to the view in the script's own pixels, but this event goes straight to the
        // dispatcher, so its position is converted to design coordinates here.
        engine::Vec2 at = view_->screenToDesign(event.x, event.y);
        scroll.setCursorPosition(at.x, at.y);
        scroll.setScrollData(event.scrollX, event.scrollY);
        dispatcher->dispatchEvent(&scroll);
        break;
    }
    case Kind::BACKGROUND:
        // The flag lets only changes through: a second "background" in a row is ignored, as is a
        // "foreground" with no "background" before it. It is kept even when there is no
        // application to tell.
        if (inBackground_) break;
        inBackground_ = true;
        if (application_) application_->applicationDidEnterBackground();
        break;
    case Kind::FOREGROUND:
        if (!inBackground_) break;
        inBackground_ = false;
        if (application_) application_->applicationWillEnterForeground();
        break;
    }
}

} // namespace host
