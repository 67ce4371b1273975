/*
 * Keeps listeners registered by key and delivers each event to them in priority order. A dispatch
 * walks ordered copies of the lists, so handlers may add or remove listeners meanwhile: additions
 * wait in a pending list, removals leave a null slot and a held reference, and both are settled
 * when the outermost dispatch ends. Each registration holds one reference to its listener, and a
 * map from node to listeners serves removal and pausing by target.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/DrawOrder.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/nodes/Node.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

const EventListener::Key ONE_BY_ONE_KEY{EventListener::Type::TOUCH_ONE_BY_ONE, {}};
const EventListener::Key ALL_AT_ONCE_KEY{EventListener::Type::TOUCH_ALL_AT_ONCE, {}};

// Touches take their own path, to both touch kinds of listener.
EventListener::Key keyOfNonTouch(Event* event) {
    switch (event->getType()) {
    case Event::Type::KEYBOARD: return {EventListener::Type::KEYBOARD, {}};
    case Event::Type::MOUSE: return {EventListener::Type::MOUSE, {}};
    case Event::Type::CUSTOM: return {EventListener::Type::CUSTOM, static_cast<EventCustom*>(event)->getEventName()};
    case Event::Type::TOUCH: break;
    }
    // dispatchEvent() branches off touch events before it asks for a key, so this merely completes
    // the function.
    return ONE_BY_ONE_KEY;
}

template <class T>
void eraseValue(std::vector<T>& items, const T& value) {
    items.erase(std::remove(items.begin(), items.end(), value), items.end());
}

} // namespace

EventDispatcher::~EventDispatcher() {
    auto release = [](EventListener* listener) {
        // Slots of listeners removed during a dispatch are null until settle() runs.
        if (!listener) return;
        listener->registered_ = false;
        listener->pendingAdd_ = false;
        listener->node_ = nullptr;
        listener->release();
    };
    for (auto& [key, list] : listeners_) {
        std::for_each(list.fixed.begin(), list.fixed.end(), release);
        std::for_each(list.sceneGraph.begin(), list.sceneGraph.end(), release);
    }
    std::for_each(pending_.begin(), pending_.end(), release);
    // These are no longer marked as registered, but the reference from their registration is still
    // owed.
    for (EventListener* listener : removed_) listener->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    if (!add(listener)) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    nodeListeners_[node].push_back(listener);
    // During a dispatch add() has already queued the listener, and settle() inserts it later, when
    // its node and priority have been set.
    if (!dispatching_) insert(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is the scene graph's");
        return;
    }
    if (!add(listener)) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    if (!dispatching_) insert(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    auto* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 puts the callback after negative priorities and scene-graph listeners of the same
    // event name.
    addEventListenerWithFixedPriority(listener, 1);
    // An empty callback is refused by add(), so the listener stays unregistered and the caller
    // gets null.
    return listener->isRegistered() ? listener : nullptr;
}

bool EventDispatcher::add(EventListener* listener) {
    if (!listener) {
        log("EventDispatcher: null listener");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener without its callbacks");
        return false;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener already registered");
        return false;
    }
    // This reference belongs to the registration; detach(), settle() or the destructor gives it
    // back.
    listener->retain();
    listener->registered_ = true;
    // A new registration starts unpaused, even when the node's other listeners are paused.
    listener->paused_ = false;
    if (dispatching_) {
        listener->pendingAdd_ = true;
        pending_.push_back(listener);
    }
    return true;
}

void EventDispatcher::insert(EventListener* listener) {
    Listeners& list = listeners_[listener->key_];
    if (listener->node_) {
        list.sceneGraph.push_back(listener);
        return;
    }
    // Finds the place after all equal priorities, so those run in order of registration: a new 1
    // among -1, 1, 1, 5 goes just before the 5. The comparison dereferences entries, so the list
    // must hold no null slots here.
    auto after = std::upper_bound(list.fixed.begin(), list.fixed.end(), listener->fixedPriority_,
                                  [](int priority, const EventListener* other) {
                                      return priority < other->fixedPriority_;
                                  });
    list.fixed.insert(after, listener);
}

void EventDispatcher::detach(EventListener* listener) {
    // Makes null slots and repeated removal harmless, so callers need not filter their lists.
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    Node* node = listener->node_;
    if (node) {
        auto found = nodeListeners_.find(node);
        eraseValue(found->second, listener);
        // Empty entries are dropped, so a node found in the map has at least one listener.
        if (found->second.empty()) nodeListeners_.erase(found);
        listener->node_ = nullptr;
    }

    // A listener still waiting has no slot in the ordered lists, so it is taken out of the queue
    // instead. Its release still waits for settle(), because it may have been removed and added
    // again within this dispatch and so stand in a copy being walked.
    if (listener->pendingAdd_) {
        listener->pendingAdd_ = false;
        eraseValue(pending_, listener);
        removed_.push_back(listener);
        return;
    }
    Listeners& list = listeners_[listener->key_];
    auto& slots = node ? list.sceneGraph : list.fixed;
    auto slot = std::find(slots.begin(), slots.end(), listener);
    if (dispatching_) {
        // Ordered copies of the lists are being walked: keep the places.
        if (slot != slots.end()) *slot = nullptr;
        // The reference is kept because those copies still hold the pointer and canHear() reads
        // the listener through it.
        removed_.push_back(listener);
        return;
    }
    if (slot != slots.end()) slots.erase(slot);
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) { detach(listener); }

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forEachTarget(node, recursive, [this](Node* target) {
        auto found = nodeListeners_.find(target);
        if (found == nodeListeners_.end()) return;
        // A copy, since detach() removes entries from the node's vector and erases the vector
        // itself with the last one.
        const std::vector<EventListener*> listeners = found->second;
        for (EventListener* listener : listeners) detach(listener);
    });
}

void EventDispatcher::removeAllEventListeners() {
    // Collected before anything is detached, because outside a dispatch detach() erases from the
    // very lists walked here. Waiting listeners are in none of those lists and are taken from the
    // queue.
    std::vector<EventListener*> all = pending_;
    for (const auto& [key, list] : listeners_) {
        all.insert(all.end(), list.fixed.begin(), list.fixed.end());
        all.insert(all.end(), list.sceneGraph.begin(), list.sceneGraph.end());
    }
    for (EventListener* listener : all) detach(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    forEachTarget(node, recursive, [this, paused](Node* target) {
        // The flag is set on the listeners present now, including waiting ones; the node itself
        // keeps no paused state here.
        if (auto found = nodeListeners_.find(target); found != nodeListeners_.end()) {
            for (EventListener* listener : found->second) listener->paused_ = paused;
        }
    });
}

void EventDispatcher::forEachTarget(Node* node, bool recursive, const std::function<void(Node*)>& apply) {
    if (!node) return;
    apply(node);
    if (!recursive) return;
    for (Node* child : node->getChildren()) forEachTarget(child, true, apply);
}

// Builds the calling order for one key: negative fixed priorities, then scene-graph listeners
// whose node is running, then positive fixed priorities. The fixed list is already sorted, so each
// pass over it keeps its order. In a nested dispatch the lists can contain null slots, which are
// skipped.
std::vector<EventListener*> EventDispatcher::callable(const EventListener::Key& key) const {
    auto found = listeners_.find(key);
    if (found == listeners_.end()) return {};
    const Listeners& list = found->second;

    std::vector<EventListener*> ordered;
    for (EventListener* listener : list.fixed) {
        if (listener && listener->fixedPriority_ < 0) ordered.push_back(listener);
    }

    std::vector<EventListener*> onStage;
    std::vector<Node*> nodes;
    for (EventListener* listener : list.sceneGraph) {
        if (listener && listener->node_->isRunning()) {
            onStage.push_back(listener);
            nodes.push_back(listener->node_);
        }
    }
    if (!onStage.empty()) {
        // Nodes and onStage run in parallel, so a place indexes both. Ranks 4, 9, 4 give the
        // places 1, 0, 2: the topmost node first, then the two equal ones as registered.
        const std::vector<std::size_t> ranks = rankByDrawOrder(nodes);
        std::vector<std::size_t> places(onStage.size());
        std::iota(places.begin(), places.end(), 0);
        // Topmost first; a node's own listeners in order of registration.
        std::stable_sort(places.begin(), places.end(),
                         [&ranks](std::size_t a, std::size_t b) { return ranks[a] > ranks[b]; });
        for (std::size_t place : places) ordered.push_back(onStage[place]);
    }

    for (EventListener* listener : list.fixed) {
        if (listener && listener->fixedPriority_ > 0) ordered.push_back(listener);
    }
    return ordered;
}

// Asked again just before every call, because an earlier handler may have removed, disabled or
// paused the listener or taken its node off the stage. The pending test covers one that was
// removed and added again in this dispatch: it is registered, yet has to wait for the next one.
bool EventDispatcher::canHear(const EventListener* listener) {
    return listener->registered_ && !listener->pendingAdd_ && listener->enabled_ && !listener->paused_ &&
           (!listener->node_ || listener->node_->isRunning());
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    event->stopped_ = false;
    // A count rather than a flag, since a handler may dispatch another event; the inner dispatch
    // must not settle lists while the outer one is still running.
    ++dispatching_;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else {
        const std::vector<EventListener*> listeners = callable(keyOfNonTouch(event));
        for (EventListener* listener : listeners) {
            if (!canHear(listener)) continue;
            event->currentTarget_ = listener->node_;
            listener->handleEvent(event);
            if (event->isStopped()) break;
        }
    }
    // Reached after a stopped touch event too, as dispatchTouchEvent() merely returns here.
    event->currentTarget_ = nullptr;
    if (--dispatching_ == 0) settle();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on this stack frame, so a listener must not keep the pointer after its
    // callback returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Offers each touch to the one-by-one listeners in turn, then passes the touches that none
// swallowed to the all-at-once listeners as a group. If the first of two touches is swallowed, the
// group holds just the second. Both orders are fixed before the first handler runs.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const std::vector<EventListener*> oneByOne = callable(ONE_BY_ONE_KEY);
    const std::vector<EventListener*> allAtOnce = callable(ALL_AT_ONCE_KEY);
    // A copy: a handler may change the event's list.
    const std::vector<Touch*> touches = event->getTouches();

    std::vector<Touch*> unswallowed;
    for (Touch* touch : touches) {
        bool swallowed = false;
        for (EventListener* listener : oneByOne) {
            if (!canHear(listener)) continue;
            auto* single = static_cast<EventListenerTouchOneByOne*>(listener);
            event->currentTarget_ = single->node_;
            const bool claimed = single->handleTouch(touch, event);
            // Stopping the event ends it for the remaining touches and for the all-at-once
            // listeners as well.
            if (event->isStopped()) return;
            // Claiming alone does not keep a touch from later listeners; the listener must also
            // swallow touches and still be registered after its handler ran.
            if (claimed && single->registered_ && single->swallowTouches_) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    if (unswallowed.empty()) return;

    for (EventListener* listener : allAtOnce) {
        if (!canHear(listener)) continue;
        event->currentTarget_ = listener->node_;
        static_cast<EventListenerTouchAllAtOnce*>(listener)->handleTouches(unswallowed, event);
        if (event->isStopped()) return;
    }
}

// Applies what was put off during the dispatch, in a fixed order: null slots go first, since
// insert() compares against the entries, then waiting listeners go in, and references are released
// at the end.
void EventDispatcher::settle() {
    for (auto list = listeners_.begin(); list != listeners_.end();) {
        eraseValue(list->second.fixed, static_cast<EventListener*>(nullptr));
        eraseValue(list->second.sceneGraph, static_cast<EventListener*>(nullptr));
        if (list->second.fixed.empty() && list->second.sceneGraph.empty()) {
            // Dropping empty lists keeps the map from growing with every event name ever listened
            // for.
            list = listeners_.erase(list);
        } else {
            ++list;
        }
    }

    std::vector<EventListener*> added;
    added.swap(pending_);
    for (EventListener* listener : added) {
        listener->pendingAdd_ = false;
        insert(listener);
    }

    // Last: a release may run destructors that call back into the dispatcher.
    std::vector<EventListener*> removed;
    // Swapped out first, so a destructor that reaches the dispatcher can change removed_ without
    // disturbing this loop.
    removed.swap(removed_);
    for (EventListener* listener : removed) listener->release();
}

} // namespace engine
