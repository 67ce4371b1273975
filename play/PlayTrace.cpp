/*
 * Turns calls from the play scene into named trace events. Each helper creates its own event,
 * attaches the values as fields and lets the event go before it returns, so no state is shared and
 * the helpers need no order among themselves. Event and field names are string literals here,
 * except in endOfRun, where the map's keys name the fields. Floats are widened to double on the
 * way, which changes no value.
 */
#include "play/PlayTrace.h"

#include "engine/base/Trace.h"

namespace play_trace {

void spawn(std::string_view kind, float x, float y, float distance) {
    engine::trace::Event("play.spawn")
        .field("kind", kind)
        .field("x", static_cast<double>(x))
        .field("y", static_cast<double>(y))
        .field("distance", static_cast<double>(distance));
}

void hit(std::string_view kind, std::string_view by) {
    engine::trace::Event("play.hit").field("kind", kind).field("by", by);
}

void kill(std::string_view kind, std::string_view by) {
    engine::trace::Event("play.kill").field("kind", kind).field("by", by);
}

void coins(int added, int total) {
    engine::trace::Event("play.coins").field("added", added).field("total", total);
}

void powerup(int type, bool on, float speed) {
    // The switch state is carried by the event's name and not by a field, so a reader has to match
    // both names to follow one powerup.
    engine::trace::Event(on ? "play.powerup.on" : "play.powerup.off")
        .field("type", type)
        .field("speed", static_cast<double>(speed));
}

void turboFall(float speed) {
    engine::trace::Event("play.turbo.fall").field("speed", static_cast<double>(speed));
}

void vehicle(std::string_view kind, bool on) {
    engine::trace::Event(on ? "play.vehicle.on" : "play.vehicle.off").field("kind", kind);
}

void car(float air, float battery, float speed, float startSpeed, float airPerSecond, float batteryPerSecond) {
    engine::trace::Event("play.car")
        .field("air", static_cast<double>(air))
        .field("battery", static_cast<double>(battery))
        .field("speed", static_cast<double>(speed))
        .field("startSpeed", static_cast<double>(startSpeed))
        .field("airPerSecond", static_cast<double>(airPerSecond))
        .field("batteryPerSecond", static_cast<double>(batteryPerSecond));
}

void gauges(int second, float air, float battery, float speed, float y) {
    engine::trace::Event("play.gauges")
        .field("second", second)
        .field("air", static_cast<double>(air))
        .field("battery", static_cast<double>(battery))
        .field("speed", static_cast<double>(speed))
        .field("y", static_cast<double>(y));
}

void endOfRun(const engine::ValueMap& stats) {
    // Named, unlike the temporaries above, because the loop adds fields to the same event over
    // many statements.
    engine::trace::Event event("play.end");
    for (const auto& [key, value] : stats) {
        // The stored type picks the field overload, so a flag or a count is passed on as such and
        // not as text.
        switch (value.getType()) {
        case engine::Value::Type::BOOLEAN:
            event.field(key, value.asBool());
            break;
        case engine::Value::Type::INTEGER:
            event.field(key, value.asInt());
            break;
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            event.field(key, value.asDouble());
            break;
        // Strings land here, and so does every type without a case of its own; all are written as
        // their asString text.
        default:
            event.field(key, value.asString());
            break;
        }
    }
}

} // namespace play_trace
