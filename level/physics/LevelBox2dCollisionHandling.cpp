/*
 * Receives Box2D's contact callbacks and turns them into records of the two nodes, their shapes
 * and the contact point. The constructor hangs a listener on the world whose four function
 * pointers lead, through the forwarding functions, back to this object's methods. Those methods
 * take the nodes from the bodies' user data and fill a record obtained from the game world node,
 * except preSolve, which just decides whether the contact stays enabled. The destructor unhooks
 * the listener before it is freed.
 */
#include "level/physics/LevelBox2dCollisionHandling.h"

#include "level/LevelGameWorldNode.h"
#include "level/LevelScene.h"
#include "level/physics/LevelBodyShape.h"
#include "level/physics/LevelBox2dUserData.h"
#include "level/physics/LevelContactListenerPimpl.h"

namespace {

// A node without a parent is not placed in a scene tree, so its contacts are not reported.
bool bothPlaced(const engine::Node* nodeA, const engine::Node* nodeB) {
    return nodeA && nodeB && nodeA->getParent() && nodeB->getParent();
}

// Assigned branch by branch: a conditional of a name and a literal would
// build a temporary string for every record.
void assignShapeName(std::string& name, const LevelBodyShape* shape, const char* fallback) {
    if (shape) {
        name = shape->getShapeName();
    } else {
        name = fallback;
    }
}

void fillContactInfo(LevelContactInfo& record, b2Contact* contact, engine::Node* nodeA, engine::Node* nodeB) {
    const LevelBodyShape* shapeA = levelShapeOfFixture(contact->GetFixtureA());
    const LevelBodyShape* shapeB = levelShapeOfFixture(contact->GetFixtureB());
    record.nodeA = nodeA;
    record.nodeB = nodeB;
    assignShapeName(record.nodeAShapeName, shapeA, "userShapeA");
    assignShapeName(record.nodeBShapeName, shapeB, "userShapeB");
    record.nodeAShapeID = shapeA ? shapeA->getShapeID() : 0;
    record.nodeBShapeID = shapeB ? shapeB->getShapeID() : 0;
    record.contactPoint = LevelBox2dCollisionHandling::getPointFromContact(contact);
    // Borrowed from Box2D, which destroys a contact once the fixtures' bounds part or a body goes,
    // so the pointer must not be kept beyond that.
    record.box2dContact = contact;
}

} // namespace

void levelContactPreSolveCaller(void* handler, b2Contact* contact, const b2Manifold* oldManifold) {
    // The cast holds only if handler is the same LevelBox2dCollisionHandling pointer the listener
    // was built with; a void* carries no type to check.
    static_cast<LevelBox2dCollisionHandling*>(handler)->preSolve(contact, oldManifold);
}

void levelContactPostSolveCaller(void* handler, b2Contact* contact, const b2ContactImpulse* impulse) {
    static_cast<LevelBox2dCollisionHandling*>(handler)->postSolve(contact, impulse);
}

void levelContactBeginContactCaller(void* handler, b2Contact* contact) {
    static_cast<LevelBox2dCollisionHandling*>(handler)->beginContact(contact);
}

void levelContactEndContactCaller(void* handler, b2Contact* contact) {
    static_cast<LevelBox2dCollisionHandling*>(handler)->endContact(contact);
}

LevelBox2dCollisionHandling::LevelBox2dCollisionHandling(LevelScene* scene)
    : scene_(scene), listener_(std::make_unique<LevelContactListenerPimpl>(this)) {
    // The cast is unchecked: the scene's node must really be a LevelGameWorldNode, and the contact
    // methods use it without a null test.
    gameWorldNode_ = static_cast<LevelGameWorldNode*>(scene_->getGameWorldNode());
    world_ = scene_->getBox2dWorld();
    if (world_) world_->SetContactListener(listener_.get());
    listener_->preSolve_ = &levelContactPreSolveCaller;
    listener_->postSolve_ = &levelContactPostSolveCaller;
    listener_->beginContact_ = &levelContactBeginContactCaller;
    listener_->endContact_ = &levelContactEndContactCaller;
}

LevelBox2dCollisionHandling::~LevelBox2dCollisionHandling() {
    // The listener is freed with the members after this body runs, and the world would go on
    // calling it. The world itself must still exist here.
    if (world_) world_->SetContactListener(nullptr);
    scene_ = nullptr;
}

engine::Vec2 LevelBox2dCollisionHandling::getPointFromContact(b2Contact* contact) {
    // Box2D leaves the world manifold's points unset when there are none.
    if (contact->GetManifold()->pointCount == 0) return engine::Vec2();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    return engine::Vec2(manifold.points[0].x * LevelScene::kPtm, manifold.points[0].y * LevelScene::kPtm);
}

LevelContactInfo LevelBox2dCollisionHandling::getContactInfoForb2Contact(b2Contact* contact) {
    LevelContactInfo record;
    engine::Node* nodeA = getNodeAFromContact(contact);
    engine::Node* nodeB = getNodeBFromContact(contact);
    if (bothPlaced(nodeA, nodeB)) fillContactInfo(record, contact, nodeA, nodeB);
    return record;
}

void LevelBox2dCollisionHandling::preSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    engine::Node* nodeA = getNodeAFromContact(contact);
    engine::Node* nodeB = getNodeBFromContact(contact);
    // Box2D enables a contact again at each update, so the scene is asked anew each time;
    // switching it off lasts for the current solve only.
    if (nodeA && nodeB && scene_->shouldDisableContactBetweenNodes(nodeA, nodeB)) contact->SetEnabled(false);
}

void LevelBox2dCollisionHandling::postSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    engine::Node* nodeA = getNodeAFromContact(contact);
    engine::Node* nodeB = getNodeBFromContact(contact);
    if (!bothPlaced(nodeA, nodeB)) return;
    LevelContactInfo& record = gameWorldNode_->scheduleDidBeginContact();
    fillContactInfo(record, contact, nodeA, nodeB);
    // Set here because fillContactInfo leaves it alone. Just the first point's impulse is taken:
    // normal impulses of 3 and 2 are recorded as 3.
    record.impulse = impulse->count > 0 ? impulse->normalImpulses[0] : 0.0f;
}

void LevelBox2dCollisionHandling::beginContact(b2Contact* contact) {
    engine::Node* nodeA = getNodeAFromContact(contact);
    engine::Node* nodeB = getNodeBFromContact(contact);
    if (bothPlaced(nodeA, nodeB)) fillContactInfo(gameWorldNode_->scheduleDidBeginContact(), contact, nodeA, nodeB);
}

void LevelBox2dCollisionHandling::endContact(b2Contact* contact) {
    engine::Node* nodeA = getNodeAFromContact(contact);
    engine::Node* nodeB = getNodeBFromContact(contact);
    // When the fixtures have simply parted, the manifold is already empty, so the record's
    // contactPoint is (0, 0).
    if (bothPlaced(nodeA, nodeB)) fillContactInfo(gameWorldNode_->scheduleDidEndContact(), contact, nodeA, nodeB);
}
