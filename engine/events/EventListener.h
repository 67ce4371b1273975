#pragma once

#include "engine/base/Ref.h"

#include <compare>
#include <string>
#include <utility>

namespace engine {

class Event;
class Node;

// Receives events from the event dispatcher. A listener is registered once,
// either with a fixed priority or with the scene-graph priority of a node
// (then it follows that node's place in the drawing order, and is silent while
// the node is not running or is paused). Use clone() to listen for a second
// node with the same callbacks.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, CUSTOM };

    // Which events reach a listener: its type, and for custom events the name.
    struct Key {
        Type type;
        std::string name;
        auto operator<=>(const Key&) const = default;
    };

    // False when the callbacks the listener needs are missing; the dispatcher
    // then refuses it.
    virtual bool checkAvailable() const = 0;
    // A new, unregistered listener with the same callbacks and settings.
    virtual EventListener* clone() const = 0;

    Type getType() const { return key_.type; }
    const Key& getKey() const { return key_; }

    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Set by the dispatcher on pause and resume of the node.
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return fixedPriority_; }
    // The node of a scene-graph listener, null otherwise.
    Node* getAssociatedNode() const { return node_; }

protected:
    explicit EventListener(Type type) : key_{type, {}} {}
    void setKeyName(std::string name) { key_.name = std::move(name); }

    // Keyboard, mouse and custom listeners turn the event into a call of their
    // callbacks here; touch listeners follow the dispatcher's touch rules.
    virtual void handleEvent(Event* /*event*/) {}

private:
    friend class EventDispatcher;

    Key key_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    // Registered during a dispatch: joins after it.
    bool pendingAdd_ = false;
    int fixedPriority_ = 0;
    Node* node_ = nullptr;
};

} // namespace engine
