/*
 * Walks a scene's node tree depth first and records the state of the nodes that carry the level
 * protocol. The walk picks out those nodes, and for each one a single trace event is filled in
 * steps: the node's own fields first, then its physics body, then its running animation. Nothing
 * is kept between calls, so a trace shows the tree as it stands at that moment.
 */
#include "host/LevelNodeTrace.h"

#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelNodeAnimationProtocol.h"
#include "level/physics/LevelPhysicsProtocol.h"

#include "engine/base/Trace.h"
#include "engine/nodes/Node.h"

#include <box2d/box2d.h>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace host {

namespace {

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, so it has to be released
    // with free, not delete.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    // The returned string copies the characters before the buffer is freed; a failed demangling
    // falls back to the raw type name.
    return status == 0 && readable ? readable.get() : mangled;
}

const char* bodyTypeName(b2BodyType type) {
    switch (type) {
    case b2_staticBody: return "static";
    case b2_kinematicBody: return "kinematic";
    case b2_dynamicBody: return "dynamic";
    }
    return "unknown";
}

void addBody(engine::trace::Event& line, const b2Body& body) {
    line.field("body", bodyTypeName(body.GetType()))
        .field("bodyX", static_cast<double>(body.GetPosition().x))
        .field("bodyY", static_cast<double>(body.GetPosition().y))
        .field("bodyAngle", static_cast<double>(body.GetAngle()))
        .field("velocityX", static_cast<double>(body.GetLinearVelocity().x))
        .field("velocityY", static_cast<double>(body.GetLinearVelocity().y))
        .field("angularVelocity", static_cast<double>(body.GetAngularVelocity()))
        .field("awake", body.IsAwake());
}

void traceNode(const engine::Node& scene, const engine::Node& node, const LevelNodeProtocol& level) {
    const engine::Node* parent = node.getParent();
    // A node's position is relative to its parent, so it goes through world space into the
    // scene's: under an unrotated, unscaled parent whose origin lies at (100, 50) in the scene,
    // (10, 5) becomes (110, 55). Rotation and scale below stay the node's own values.
    const engine::Vec2 position =
        parent ? scene.convertToNodeSpace(parent->convertToWorldSpace(node.getPosition())) : node.getPosition();
    engine::trace::Event line("node");
    line.field("name", node.getName())
        .field("uuid", level.getUuid())
        .field("type", className(node))
        .field("parent", parent ? parent->getName() : std::string())
        .field("x", static_cast<double>(position.x))
        .field("y", static_cast<double>(position.y))
        .field("rotation", static_cast<double>(node.getRotation()))
        .field("scaleX", static_cast<double>(node.getScaleX()))
        .field("scaleY", static_cast<double>(node.getScaleY()))
        .field("opacity", static_cast<int>(node.getOpacity()))
        .field("visible", node.isVisible())
        .field("z", node.getLocalZOrder());
    if (const b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(&node)) addBody(line, *body);
    const auto* animated = dynamic_cast<const LevelNodeAnimationProtocol*>(&node);
    // A node that fails the cast, or has no active animation, gets neither animation field.
    if (const LevelAnimation* animation = animated ? animated->getActiveAnimation() : nullptr) {
        line.field("animation", animation->name()).field("animationTime", static_cast<double>(animation->currentTime()));
    }
}

void traceBelow(const engine::Node& scene, const engine::Node& node) {
    for (const engine::Node* child : node.getChildren()) {
        if (const LevelNodeProtocol* level = LevelNodeProtocol::LevelGetNodeProtocol(child)) {
            traceNode(scene, *child, *level);
        }
        // Outside the condition on purpose: level nodes can sit below a plain node, which is
        // passed through without a line.
        traceBelow(scene, *child);
    }
}

} // namespace

void traceLevelNodes(const engine::Node& scene) { traceBelow(scene, scene); }

} // namespace host
