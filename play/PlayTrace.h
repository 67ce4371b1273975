#pragma once

#include "engine/data/Value.h"

#include <string_view>

// The run's events in the host's trace, one helper per kind of event so
// that every part of the play scene writes them alike.
namespace play_trace {

// An actor of a kind ("Bomb", "Coin_3", "Powerup") came into play at the
// timeline distance.
void spawn(std::string_view kind, float x, float y, float distance);
// An enemy part was hit by a source ("bullet", "car", "shield", a vehicle).
void hit(std::string_view kind, std::string_view by);
// An enemy was killed by a source.
void kill(std::string_view kind, std::string_view by);
// Coins were collected; the run's total after them.
void coins(int added, int total);
// A powerup (its PowerupAssetType) was switched on or off; the car's speed then.
void powerup(int type, bool on, float speed);
// The turbo's last stretch began: its bonus falls from here; the car's speed then.
void turboFall(float speed);
// A transformation vehicle ("PropellerCar", ...) took over or gave back.
void vehicle(std::string_view kind, bool on);
// The car the run starts with: its capacities, speeds and spending.
void car(float air, float battery, float speed, float startSpeed, float airPerSecond, float batteryPerSecond);
// The air and battery left, the car's speed and height, once per second of the run.
void gauges(int second, float air, float battery, float speed, float y);
// The run ended; every entry of its stats map becomes a field.
void endOfRun(const engine::ValueMap& stats);

} // namespace play_trace
