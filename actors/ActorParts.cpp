/*
 * Finds the parts of an actor's asset and drives their animations and bodies. The require
 * functions report a gap twice over: a log line naming the asset file, and a null or false result
 * that lets an actor's initWithName give up. The play, clear and switch functions cast the part to
 * a level protocol or ask it for its body, and do nothing when that yields nothing. numberForKey
 * stands apart and reads one number from a property-list dictionary.
 */
#include "actors/ActorParts.h"

#include "level/LevelAsset.h"
#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelNodeAnimationProtocol.h"
#include "level/physics/LevelPhysicsProtocol.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

#include <box2d/box2d.h>

#include <cmath>

void playPartAnimation(engine::Node* part, const std::string& name) {
    auto* animated = dynamic_cast<LevelNodeAnimationProtocol*>(part);
    // A null part casts to null as well, so it ends at the same return as a part without the
    // protocol or the name. The animation that was active before then stays active.
    LevelAnimation* animation = animated ? animated->getAnimationWithName(name) : nullptr;
    if (!animation) return;
    animated->setActiveAnimation(animation);
    animation->restart();
}

void clearPartAnimation(engine::Node* part) {
    if (auto* animated = dynamic_cast<LevelNodeAnimationProtocol*>(part)) animated->setActiveAnimation(nullptr);
}

void setPartAnimationRunning(engine::Node* part, bool running) {
    auto* animated = dynamic_cast<LevelNodeAnimationProtocol*>(part);
    if (LevelAnimation* animation = animated ? animated->getActiveAnimation() : nullptr)
        animation->setAnimating(running);
}

void setPartBodyActive(engine::Node* part, bool active) {
    if (b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(part)) body->SetEnabled(active);
}

bool isPartBodyActive(const engine::Node* part) {
    const b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(part);
    return body && body->IsEnabled();
}

void removePartBody(engine::Node* part) {
    if (auto* physical = dynamic_cast<LevelPhysicsProtocol*>(part)) physical->shouldRemoveBody();
}

engine::Node* requirePart(engine::Node* node, const std::string& name, const std::string& assetFile,
                          PartLookup lookup) {
    engine::Node* part = nullptr;
    // A null node gives a null part on either path, and so does a node without LevelNodeProtocol
    // in the subtree search; they end in the same log line as a wrong name.
    if (lookup == PartLookup::DirectChild) {
        part = node ? node->getChildByName(name) : nullptr;
    } else if (auto* level = dynamic_cast<LevelNodeProtocol*>(node)) {
        part = level->getChildNodeWithName(name);
    }
    if (!part) engine::log("ERROR: asset %s has no part \"%s\"", assetFile.c_str(), name.c_str());
    return part;
}

bool requireParts(engine::Node* node, const std::string& assetFile,
                  std::initializer_list<std::pair<const char*, engine::Node**>> parts, PartLookup lookup) {
    bool complete = true;
    // requirePart stands left of && so that it runs for every entry: with two parts missing, both
    // are logged and both slots become null. The other way round, the first miss would leave the
    // later slots unwritten.
    for (const auto& [name, slot] : parts)
        complete = (*slot = requirePart(node, name, assetFile, lookup)) && complete;
    return complete;
}

// The part must not be null: its name goes into the log line. Callers look it up with requirePart
// first.
bool requirePartBody(engine::Node* part, const std::string& assetFile) {
    if (LevelPhysicsProtocol::LevelGetBox2dBody(part)) return true;
    engine::log("ERROR: asset %s has no body on \"%s\"", assetFile.c_str(), part->getName().c_str());
    return false;
}

bool requirePartAnimations(engine::Node* part, const std::string& assetFile, std::initializer_list<const char*> names) {
    // A part without the protocol misses every name and logs each one; an empty list gives true.
    auto* animated = dynamic_cast<LevelNodeAnimationProtocol*>(part);
    bool complete = true;
    for (const char* name : names) {
        if (animated && animated->getAnimationWithName(name)) continue;
        engine::log("ERROR: asset %s has no animation \"%s\" on \"%s\"", assetFile.c_str(), name,
                    part->getName().c_str());
        complete = false;
    }
    return complete;
}

bool initActorAsset(LevelAsset& asset, const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (asset.initWithName(name, assetFile, parent)) return true;
    engine::log("ERROR: asset %s cannot be read", assetFile.c_str());
    return false;
}

float numberForKey(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end()) return 0.0f;
    // A value of another type reads as 0, like a missing key or a stored 0, so a caller cannot
    // tell the three apart.
    switch (found->second.getType()) {
    case engine::Value::Type::INTEGER:
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE:
    case engine::Value::Type::STRING: {
        // "nan" or "inf" in a file would reach the bodies' positions, which Box2D refuses.
        const float number = found->second.asFloat();
        return std::isfinite(number) ? number : 0.0f;
    }
    default: return 0.0f;
    }
}
