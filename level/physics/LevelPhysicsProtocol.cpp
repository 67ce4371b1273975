#include "level/physics/LevelPhysicsProtocol.h"

#include "engine/nodes/Node.h"

LevelPhysicsProtocol::LevelPhysicsProtocol() = default;

LevelPhysicsProtocol::~LevelPhysicsProtocol() = default;

void LevelPhysicsProtocol::loadPhysicsFromDictionary(LevelDictionary* /*physics*/, LevelScene* /*scene*/) {}

b2Body* LevelPhysicsProtocol::LevelGetBox2dBody(const engine::Node* node) {
    const auto* protocol = dynamic_cast<const LevelPhysicsProtocol*>(node);
    return protocol ? protocol->getBox2dBody() : nullptr;
}

void LevelPhysicsProtocol::visitPhysicsProtocol() {}

void LevelPhysicsProtocol::updatePhysicsTransform() {}

void LevelPhysicsProtocol::updatePhysicsScale() {}

void LevelPhysicsProtocol::shouldRemoveBody() {}
