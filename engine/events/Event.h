#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that happened, handed by the event dispatcher to each listener
// that wants it, in priority order. Events are plain objects made by whoever
// reports them (usually on the stack) and live for one dispatch.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    Type getType() const { return type_; }

    // No listener after the current one receives this event (in this dispatch:
    // dispatching the event again starts afresh).
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    // The node of the scene-graph listener being called; null for listeners of
    // fixed priority.
    Node* getCurrentTarget() const { return currentTarget_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

} // namespace engine
