/*
 * Creates the user property objects and fills them from a level dictionary. Work runs in two
 * steps: the factory makes an object and ties it to its node, then a separate call to
 * setPropertiesFromDictionary passes each key that is present to its setter. The particle classes
 * other than BubblesParticle have no reader here and inherit the base one, which does nothing.
 */
#include "level/LevelUserProperties.h"

#include "level/LevelDictionary.h"

namespace {

// Shared body of the factories. The object comes from plain new and belongs to whoever receives
// the pointer; no values are read yet.
template <class Property>
Property* instanceWithNode(engine::Node* node) {
    auto* property = new Property();
    property->setNode(node);
    return property;
}

// Calls set(value) with the key's float when the key is present.
template <class Set>
void readFloat(const LevelDictionary* info, const char* key, Set set) {
    // An absent key skips the setter instead of writing zero, so the field keeps what it had.
    // Filling the same object from a second dictionary therefore merges the two. A null dictionary
    // changes nothing.
    if (info && info->hasKey(key)) set(info->floatForKey(key));
}

// The same rule for flags: a key present with false does overwrite true, while an absent key
// leaves the flag alone.
template <class Set>
void readBool(const LevelDictionary* info, const char* key, Set set) {
    if (info && info->hasKey(key)) set(info->boolForKey(key));
}

} // namespace

MainHero* MainHero::customClassInstanceWithNode(engine::Node* node) { return instanceWithNode<MainHero>(node); }

void MainHero::setPropertiesFromDictionary(LevelDictionary* info) {
    readFloat(info, "horizontalSpeed", [this](float v) { setHorizontalSpeed(v); });
    readFloat(info, "verticalSpeed", [this](float v) { setVerticalSpeed(v); });
    readFloat(info, "gravity", [this](float v) { setGravity(v); });
    readFloat(info, "speedup", [this](float v) { setSpeedup(v); });
    readFloat(info, "speedupTime", [this](float v) { setSpeedupTime(v); });
}

CameraTarget* CameraTarget::customClassInstanceWithNode(engine::Node* node) {
    return instanceWithNode<CameraTarget>(node);
}

void CameraTarget::setPropertiesFromDictionary(LevelDictionary* info) {
    readFloat(info, "maxSpeed", [this](float v) { setMaxSpeed(v); });
    readFloat(info, "minSpeed", [this](float v) { setMinSpeed(v); });
    readFloat(info, "minDistanceFromHero", [this](float v) { setMinDistanceFromHero(v); });
    readFloat(info, "speed", [this](float v) { setSpeed(v); });
}

MiddleLayer* MiddleLayer::customClassInstanceWithNode(engine::Node* node) {
    return instanceWithNode<MiddleLayer>(node);
}

void MiddleLayer::setPropertiesFromDictionary(LevelDictionary* info) {
    readBool(info, "isFirstLayer", [this](bool v) { setIsFirstLayer(v); });
    readBool(info, "isSecondLayer", [this](bool v) { setIsSecondLayer(v); });
    // The key carries the same extra "l" as the field and its accessors. It is part of the data
    // format, so renaming it here alone would leave the flag unread in levels that use it.
    readBool(info, "isLastlLayer", [this](bool v) { setIsLastlLayer(v); });
    // Read and kept as a float, although the name suggests a count or index, so a fraction is not
    // cut off here.
    readFloat(info, "number", [this](float v) { setNumber(v); });
}

TopLayer* TopLayer::customClassInstanceWithNode(engine::Node* node) { return instanceWithNode<TopLayer>(node); }

void TopLayer::setPropertiesFromDictionary(LevelDictionary* info) {
    readBool(info, "isFirstLayer", [this](bool v) { setIsFirstLayer(v); });
    readBool(info, "isSecondLayer", [this](bool v) { setIsSecondLayer(v); });
}

BubblesParticle* BubblesParticle::customClassInstanceWithNode(engine::Node* node) {
    return instanceWithNode<BubblesParticle>(node);
}

void BubblesParticle::setPropertiesFromDictionary(LevelDictionary* info) {
    readBool(info, "isOn", [this](bool v) { setIsOn(v); });
}

SmokeParticle* SmokeParticle::customClassInstanceWithNode(engine::Node* node) {
    return instanceWithNode<SmokeParticle>(node);
}

PollenParticle* PollenParticle::customClassInstanceWithNode(engine::Node* node) {
    return instanceWithNode<PollenParticle>(node);
}

RadialParticle* RadialParticle::customClassInstanceWithNode(engine::Node* node) {
    return instanceWithNode<RadialParticle>(node);
}
