#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// An event of the engine or the game, known by its name, with an untyped
// payload that the sender keeps alive for the dispatch.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), eventName_(eventName) {}

    const std::string& getEventName() const { return eventName_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string eventName_;
    void* userData_ = nullptr;
};

// Listens for the custom events of one name. Requires the callback.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    bool init(const std::string& eventName, const Callback& callback);

    bool checkAvailable() const override;
    EventListenerCustom* clone() const override;

protected:
    void handleEvent(Event* event) override;

private:
    Callback callback_;
};

} // namespace engine
