#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Hands each event to the listeners registered for it, in this order: fixed
// priorities below zero (lowest first), then scene-graph listeners from the
// topmost node down (the reverse of the drawing order), then fixed priorities
// above zero. Scene-graph listeners are silent while their node is not running
// or is paused; their node's visibility does not matter (a control checks its
// own). A touch goes to every one-by-one listener first; the all-at-once
// listeners then get the touches that were not swallowed.
//
// Listeners may be added and removed from inside a dispatch: additions join
// when the outermost dispatch ends, and a removed listener is never called
// again. The dispatcher retains its listeners.
class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // Refused, with a log line, for a null or unavailable listener, one that is
    // already registered, or a null node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph and is refused like the above.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener of fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // While disabled, nothing is dispatched.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    struct Listeners {
        // Sorted by priority; equal priorities in order of registration.
        std::vector<EventListener*> fixed;
        // In order of registration; ranked by drawing order at each dispatch.
        std::vector<EventListener*> sceneGraph;
    };

    bool add(EventListener* listener);
    void insert(EventListener* listener);
    void detach(EventListener* listener);
    void forEachTarget(Node* node, bool recursive, const std::function<void(Node*)>& apply);
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    // The listeners that may hear an event of the key, in calling order.
    std::vector<EventListener*> callable(const EventListener::Key& key) const;
    static bool canHear(const EventListener* listener);
    void dispatchTouchEvent(EventTouch* event);
    // Once the outermost dispatch ends: drops the removed, lets in the added.
    void settle();

    bool enabled_ = true;
    int dispatching_ = 0;
    std::map<EventListener::Key, Listeners> listeners_;
    std::unordered_map<Node*, std::vector<EventListener*>> nodeListeners_;
    // Added during a dispatch, in order.
    std::vector<EventListener*> pending_;
    // Removed during a dispatch; released when it ends, so that a listener
    // removed by its own callback outlives the call.
    std::vector<EventListener*> removed_;
};

} // namespace engine
