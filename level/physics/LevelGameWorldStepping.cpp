// The game world node's physics: stepping, contact dispatch and teardown.
#include "level/LevelGameWorldNode.h"

#include "level/LevelBox2dWorld.h"
#include "level/LevelScene.h"
#include "level/physics/LevelBox2dUserData.h"
#include "level/physics/LevelFixedStep.h"
#include "level/physics/LevelPhysicsProtocol.h"

#include "engine/base/RefPtr.h"

namespace {

bool bothPlaced(const LevelContactInfo& record) {
    return record.nodeA && record.nodeB && record.nodeA->getParent() && record.nodeB->getParent();
}

// A null owner, as for a body or joint that carries no matching user data, fails the cast and is
// skipped.
void markWorldDirty(engine::Ref* owner) {
    if (auto* protocol = dynamic_cast<LevelNodeProtocol*>(owner)) protocol->markAsB2WorldDirty();
}

} // namespace

void LevelGameWorldNode::onEnter() {
    scheduleUpdate();
    engine::Node::onEnter();
}

void LevelGameWorldNode::update(float dt) { step(dt); }

void LevelGameWorldNode::step(float dt) {
    LevelBox2dWorld* world = static_cast<LevelBox2dWorld*>(getBox2dWorld());
    // With a fixed step of 0.02, a minimum of 0.005 and dt 0.043, the sub-steps are 0.02 and
    // 0.023.
    levelForEachSubStep(dt, fixedTimeStep_, minimumTimeStep_, maxSteps_, [&](float seconds) {
        world->Step(seconds, velocityIterations_, positionIterations_);
        // Box2D forbids destroying bodies and joints during Step, so this has to wait until Step
        // returns.
        world->destroyDeferred();
        afterStep(dt);
    });
    world->ClearForces();
}

void LevelGameWorldNode::afterStep(float /*dt*/) {
    LevelScene* scene = LevelScene::levelSceneOf(this);
    if (!scene) {
        // With no scene to tell, the records are dropped here, or they would pile up and be
        // delivered in a later sub-step.
        beginContacts_.clear();
        endContacts_.clear();
        return;
    }
    // The hooks may remove either node; both stay valid until both hooks ran.
    beginContacts_.deliverAll([scene](const LevelContactInfo& record) {
        // Checked when the record's turn comes, because an earlier hook may have taken either node
        // out of its parent.
        if (!bothPlaced(record)) return;
        const engine::RefPtr<engine::Node> keepA(record.nodeA), keepB(record.nodeB);
        scene->didBeginContact(record);
        scene->didBeginContactBetweenNodes(record.nodeA, record.nodeB, record.contactPoint, record.impulse);
    });
    // Ending contacts go out after the beginning ones, so a contact that does both within one
    // sub-step is reported in that order.
    endContacts_.deliverAll([scene](const LevelContactInfo& record) {
        if (!bothPlaced(record)) return;
        const engine::RefPtr<engine::Node> keepA(record.nodeA), keepB(record.nodeB);
        scene->didEndContact(record);
        scene->didEndContactBetweenNodes(record.nodeA, record.nodeB);
    });
}

// Records hold plain pointers that delivery reads through, so a node must be removed from both
// queues before it is destroyed. This may be called from a hook during delivery.
void LevelGameWorldNode::removeScheduledContactsWithNode(const engine::Node* node) {
    beginContacts_.removeRecordsWithNode(node);
    endContacts_.removeRecordsWithNode(node);
}

void LevelGameWorldNode::tearDownWorld() {
    if (world_) {
        // The owners are told while the body and joint lists still exist, and before
        // removeAllChildren can destroy the nodes those lists point to.
        for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
            auto* owner = levelUserDataOwner(body->GetUserData().pointer, LevelUserDataKind::BodyNode);
            markWorldDirty(owner);
            if (auto* physics = dynamic_cast<LevelPhysicsProtocol*>(owner)) physics->forgetBodyOfDestroyedWorld();
        }
        for (b2Joint* joint = world_->GetJointList(); joint; joint = joint->GetNext()) {
            markWorldDirty(levelUserDataOwner(joint->GetUserData().pointer, LevelUserDataKind::JointNode));
        }
    }
    // Reaches direct children that own no body or joint and so were missed by the two walks above.
    for (engine::Node* child : getChildren()) markWorldDirty(child);
    beginContacts_.clear();
    endContacts_.clear();
    removeAllChildren();
    // The world goes last, so it still exists while the children are being removed.
    world_.reset();
}
