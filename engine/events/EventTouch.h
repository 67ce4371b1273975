#pragma once

#include "engine/events/Event.h"

#include <vector>

namespace engine {

class Touch;

// One phase of one or more touches. The touches are not retained: the view
// that reports them keeps them alive for the dispatch.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}

    void setEventCode(EventCode code) { code_ = code; }
    EventCode getEventCode() const { return code_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

} // namespace engine
