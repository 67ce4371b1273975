/*
 * Gives a node a Box2D body and keeps the two in step. Loading builds the body and its fixtures
 * from level data, in metres and in the game world's space; visitPhysicsProtocol then takes the
 * body's pose to the node, while updatePhysicsTransform and updatePhysicsScale push the node's
 * pose and scale into the body. The state they share is body_, null before loading and after
 * removal. While the world is stepping, loading, moving and scaling are refused with a warning,
 * and removal is put off until the step ends.
 */
#include "level/physics/LevelPhysicsProtocol.h"

#include "level/LevelAncestorChain.h"
#include "level/LevelAsset.h"
#include "level/LevelBezier.h"
#include "level/LevelBox2dWorld.h"
#include "level/LevelCast.h"
#include "level/LevelDictionary.h"
#include "level/LevelGameWorldNode.h"
#include "level/LevelMessages.h"
#include "level/LevelNodeProtocol.h"
#include "level/LevelNodeTransform.h"
#include "level/LevelScene.h"
#include "level/LevelShape.h"
#include "level/LevelSprite.h"
#include "level/LevelTextForms.h"
#include "level/LevelUtils.h"
#include "level/physics/LevelBodyMass.h"
#include "level/physics/LevelBodyShape.h"
#include "level/physics/LevelBox2dUserData.h"
#include "level/physics/LevelFixtureScaling.h"
#include "level/physics/LevelJointsProtocol.h"
#include "level/physics/LevelShapeGeometry.h"

#include "engine/nodes/Node.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

// Answers a reference into the map, or to the shared Null value for a missing key, so the map must
// outlive the result.
const engine::Value& valueFor(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? engine::Value::Null : found->second;
}

b2Vec2 metersOf(const engine::Vec2& point) { return b2Vec2(point.x / LevelScene::kPtm, point.y / LevelScene::kPtm); }

bool isFinite(const engine::Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool isFiniteNumber(float number) { return std::isfinite(number); }

// A body number of the level data; one the rule refuses (not finite, or for
// a factor of the weight too large) would poison the world.
float bodyNumber(const engine::ValueMap& physics, const char* key, const engine::Node& node,
                 bool (*usable)(float) = isFiniteNumber) {
    const float number = valueFor(physics, key).asFloat();
    // A refused value costs only itself: the body is still made, with 0 in that place.
    if (usable(number)) return number;
    levelLog("WARNING - BODY VALUE %s OF %s IS NOT A NUMBER OR TOO LARGE - 0 USED.", key, node.getName().c_str());
    return 0.0f;
}

// Numbers other than 1 and 2 give a static body, so an unknown type stands still instead of
// failing.
b2BodyType bodyTypeOf(int type) {
    switch (type) {
    case 1: return b2_kinematicBody;
    case 2: return b2_dynamicBody;
    default: return b2_staticBody;
    }
}

// Valid only for a body whose world is a LevelBox2dWorld; the cast is not checked.
LevelBox2dWorld* levelWorldOf(b2Body* body) { return static_cast<LevelBox2dWorld*>(body->GetWorld()); }

// The node's position in the game world node's space, where bodies live.
engine::Vec2 positionInGameWorld(const engine::Node& node, LevelScene* scene) {
    const engine::Node* parent = node.getParent();
    engine::Node* gameWorld = scene ? scene->getGameWorldNode() : nullptr;
    // A direct child of the game world already has its position in that space. Without a parent or
    // a game world there is nothing to convert through, so the position is used as it is.
    if (!parent || !gameWorld || parent == gameWorld) return node.getPosition();
    // parent->convertToWorldSpace, then gameWorld->convertToNodeSpace, with
    // both transforms kept while their chains stay: siblings share them, and
    // every body shares the game world's.
    thread_local LevelChainMemo<engine::Mat4> parentToWorld;
    thread_local LevelChainMemo<engine::Mat4> worldToGameWorld;
    // The position is measured in the parent's space, so the parent's matrix is the one to use;
    // the node's own would count its position twice.
    const engine::Mat4& toWorld = parentToWorld.of(parent, [parent] { return parent->getNodeToWorldTransform(); });
    const engine::Mat4& toGameWorld =
        worldToGameWorld.of(gameWorld, [gameWorld] { return gameWorld->getNodeToWorldTransform().inverse(); });
    return toGameWorld.transformPoint(toWorld.transformPoint(node.getPosition()));
}

// Node rotation is in degrees clockwise and Box2D's angle in radians counter-clockwise: a global
// rotation of 90 becomes about -1.5708.
float bodyAngleOf(const engine::Node& node) {
    return -LevelNodeTransform::globalAngleFromLocalAngle(&node, node.getRotation()) * kRadiansPerDegree;
}

bool stopsParentWalk(const engine::Node* node) {
    const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(node);
    return protocol && (protocol->isGameWorldNode() || protocol->isUINode() || protocol->isBackUINode());
}

// The node's parents up to (not including) the game world node or a UI root:
// parent space into the space body positions are read in. False when there
// are none (the transform is the identity).
bool parentTransformOf(const engine::Node& node, engine::Mat4& transform) {
    bool any = false;
    // The topmost node, which has no parent, is left out as well. Each step multiplies from the
    // left, so a node under A under B ends with B * A. The result builds on the matrix passed in,
    // which must therefore start as the identity.
    for (const engine::Node* n = node.getParent(); n && n->getParent() && !stopsParentWalk(n); n = n->getParent()) {
        transform = n->getNodeToParentTransform() * transform;
        any = true;
    }
    return any;
}

// Polygon lists (of point texts) from an engine object of the level data.
engine::ValueVector polygonsOf(engine::Ref* object) {
    return LevelUtils::Array_To_ValueVector(dynamic_cast<engine::Array*>(object));
}

} // namespace

LevelPhysicsProtocol::LevelPhysicsProtocol() = default;

LevelPhysicsProtocol::~LevelPhysicsProtocol() = default;

void LevelPhysicsProtocol::loadPhysicsFromDictionary(LevelDictionary* physics, LevelScene* scene) {
    if (!physics) return;
    loadPhysicsFromValueMap(LevelUtils::Dictionary_To_ValueMap(physics), scene);
}

void LevelPhysicsProtocol::loadPhysicsFromValueMap(const engine::ValueMap& physics, LevelScene* scene) {
    engine::Node* node = protocolNode();
    // A node that already has a body keeps it: loading again changes nothing.
    if (!node || body_) return;
    b2World* world = scene ? scene->getBox2dWorld() : nullptr;
    if (!world) return;
    if (world->IsLocked()) {
        levelLog("WARNING - BODY OF %s NOT MADE: THE WORLD IS STEPPING.", node->getName().c_str());
        return;
    }
    const engine::Value& shape = valueFor(physics, "shape");
    // Without a "shape" key the fixtures come from the editor body that the scene keeps for the
    // sprite's frame.
    const auto kind = shape.isNull() ? LevelBodyShapeKind::EditorBody : static_cast<LevelBodyShapeKind>(shape.asInt());

    b2BodyDef definition;
    definition.type = bodyTypeOf(valueFor(physics, "type").asInt());
    const b2Vec2 position = metersOf(positionInGameWorld(*node, scene));
    definition.position = position;
    definition.angle = bodyAngleOf(*node);
    // Checked before CreateBody, because Box2D asserts that a new body's position and angle are
    // valid numbers.
    if (!levelWithinReach(position) || !std::isfinite(definition.angle)) {
        levelLog("WARNING - BODY OF %s NOT MADE: ITS POSITION OR ANGLE IS NOT A NUMBER OR OUT OF REACH.",
                 node->getName().c_str());
        return;
    }
    definition.userData.pointer = levelUserData(node, LevelUserDataKind::BodyNode);
    body_ = world->CreateBody(&definition);

    body_->SetFixedRotation(valueFor(physics, "fixedRotation").asBool());
    body_->SetGravityScale(bodyNumber(physics, "gravityScale", *node, levelUsableWeightFactor));
    body_->SetSleepingAllowed(valueFor(physics, "allowSleep").asBool());
    body_->SetBullet(valueFor(physics, "bullet").asBool());
    body_->SetAngularDamping(bodyNumber(physics, "angularDamping", *node));
    body_->SetAngularVelocity(bodyNumber(physics, "angularVelocity", *node));
    body_->SetLinearDamping(bodyNumber(physics, "linearDamping", *node));
    engine::Vec2 velocity = levelPointFromText(valueFor(physics, "linearVelocity").asString());
    if (!isFinite(velocity)) {
        levelLog("WARNING - BODY VALUE linearVelocity OF %s IS NOT A NUMBER - 0 USED.", node->getName().c_str());
        velocity = engine::Vec2();
    }
    // The velocity goes in as Box2D's own units, without the division by kPtm that the position
    // gets.
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));

    const engine::Vec2 worldScale =
        LevelNodeTransform::convertToWorldScale(node, engine::Vec2(node->getScaleX(), node->getScaleY()));
    // The base for updatePhysicsScale, which resizes the fixtures by the ratio of the new world
    // scale to this one.
    previousWorldScale_ = worldScale;
    const engine::Size content = node->getContentSize();
    // The size in metres with the world scale already in it: if kPtm were 32, a width of 64 points
    // at world scale 2 would give 4.
    const engine::Size size(content.width / LevelScene::kPtm * worldScale.x,
                            content.height / LevelScene::kPtm * worldScale.y);
    bodyShapes_ = engine::Array::create();
    makeFixtures(kind, physics, scene, size, worldScale);
    // Comes after the fixtures, because Box2D works out a body's mass from them.
    levelKeepDynamicBodyMassive(*body_);
}

// Rectangle and circle get a size that is already scaled and in metres, while the other kinds get
// their points and the scale separately. A kind that does not suit the node's class adds no
// fixture, and the body stays in the world without one.
void LevelPhysicsProtocol::makeFixtures(LevelBodyShapeKind kind, const engine::ValueMap& physics, LevelScene* scene,
                                        const engine::Size& size, const engine::Vec2& scale) {
    engine::Node* node = protocolNode();
    const engine::ValueMap& fixture = valueFor(physics, "genericFixture").asValueMap();
    auto keep = [this](LevelBodyShape* shape) {
        if (shape) bodyShapes_->addObject(shape);
    };
    switch (kind) {
    case LevelBodyShapeKind::Rectangle:
        keep(LevelBodyShape::createRectangleWithDictionary(fixture, body_, node, scene, size));
        break;
    case LevelBodyShapeKind::Circle:
        keep(LevelBodyShape::createCircleWithDictionary(fixture, body_, node, scene, size));
        break;
    case LevelBodyShapeKind::Polygon:
        if (auto* shape = dynamic_cast<LevelShape*>(node)) {
            keep(LevelBodyShape::createWithDictionaryAndTriangles(fixture, shape->trianglePoints(), body_, node, scene,
                                                                  scale.x, scale.y));
        }
        break;
    case LevelBodyShapeKind::Chain:
        // A bezier is asked for first and supplies its line; only a node that is not one is tried
        // as a shape with an outline.
        if (auto* bezier = dynamic_cast<LevelBezier*>(node)) {
            keep(LevelBodyShape::createChainWithDictionaryAndPoints(fixture, bezier->linePoints(), false, body_, node,
                                                                    scene, scale.x, scale.y));
        } else if (auto* shape = dynamic_cast<LevelShape*>(node)) {
            keep(LevelBodyShape::createChainWithDictionaryAndPoints(fixture, shape->outlinePoints(), true, body_, node,
                                                                    scene, scale.x, scale.y));
        }
        break;
    case LevelBodyShapeKind::Oval: {
        const engine::Value& oval = valueFor(physics, "ovalShape");
        if (!oval.isNull()) {
            keep(LevelBodyShape::createWithDictionary(fixture, oval.asValueVector(), body_, node, scene, scale.x,
                                                      scale.y));
        }
        break;
    }
    case LevelBodyShapeKind::Traced: {
        const std::string uuid = valueFor(physics, "fixtureUUID").asString();
        // The scene's traced fixtures win; those of the enclosing asset are asked only when the
        // scene has none under this uuid. If neither has them, no fixture is made.
        engine::Ref* traced = scene->tracedFixturesWithUUID(uuid);
        if (!traced) {
            if (auto* asset = dynamic_cast<LevelAsset*>(assetParent())) traced = asset->tracedFixturesWithUUID(uuid);
        }
        if (traced) {
            keep(LevelBodyShape::createWithDictionary(fixture, polygonsOf(traced), body_, node, scene, scale.x,
                                                      scale.y));
        }
        break;
    }
    case LevelBodyShapeKind::EditorBody:
        if (auto* sprite = dynamic_cast<LevelSprite*>(node)) {
            const engine::Value* body =
                scene->getEditorBodyInfoForSpriteName(sprite->getSpriteFrameName(), sprite->getImageFilePath());
            if (!body) break;
            // Each editor shape brings its own map of settings, so "genericFixture" plays no part
            // in this kind.
            for (const engine::Value& shape : valueFor(body->asValueMap(), "shapes").asValueVector()) {
                keep(LevelBodyShape::createWithValueMap(shape.asValueMap(), body_, node, scene, scale.x, scale.y));
            }
        }
        break;
    }
}

// Null both for a node without this mix-in and for one whose body is not made, so a caller such as
// a joint's lateLoading can treat the two alike.
b2Body* LevelPhysicsProtocol::LevelGetBox2dBody(const engine::Node* node) {
    const auto* protocol = levelCast<const LevelPhysicsProtocol>(node);
    return protocol ? protocol->getBox2dBody() : nullptr;
}

engine::Node* LevelPhysicsProtocol::LevelGetNode(const LevelPhysicsProtocol* protocol) {
    return levelCast<engine::Node>(const_cast<LevelPhysicsProtocol*>(protocol));
}

engine::Node* LevelPhysicsProtocol::protocolNode() const {
    // The cast is done once and its answer kept, since this is asked for on every frame. A null
    // answer is not kept: the next call tries again.
    if (!node_) node_ = LevelGetNode(this);
    return node_;
}

// The search starts at the node itself, so a node that is an asset answers itself. A node without
// a parent is never tested, which leaves out the root of the tree.
engine::Node* LevelPhysicsProtocol::assetParent() const {
    for (engine::Node* n = protocolNode(); n && n->getParent(); n = n->getParent()) {
        if (LevelAsset::isLevelAsset(n)) return n;
    }
    return nullptr;
}

engine::Array* LevelPhysicsProtocol::jointList() const {
    engine::Array* joints = engine::Array::create();
    if (!body_) return joints;
    for (const b2JointEdge* edge = body_->GetJointList(); edge; edge = edge->next) {
        // Joints that name no joint node are left out of the list.
        if (auto* owner = levelUserDataOwner(edge->joint->GetUserData().pointer, LevelUserDataKind::JointNode))
            joints->addObject(owner);
    }
    return joints;
}

bool LevelPhysicsProtocol::removeAllAttachedJoints() {
    // The answer is true even when there was no body or no joint to remove.
    levelRemoveJointNodesOf(body_);
    return true;
}

void levelRemoveJointNodesOf(b2Body* body) {
    if (!body) return;
    // Collected first: each removal may destroy its joint and so change the list.
    engine::RefPtr<engine::Array> nodes = engine::Array::create();
    for (const b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        if (auto* node = levelUserDataAs<engine::Node>(edge->joint->GetUserData().pointer, LevelUserDataKind::JointNode))
            nodes->addObject(node);
    }
    for (std::size_t i = 0; i < nodes->count(); ++i) {
        auto* node = static_cast<engine::Node*>(nodes->objectAtIndex(i));
        // The collected list still holds the node, so it outlives its removal from the parent and
        // can be used below.
        node->removeFromParent();
        // Now, not when the node is freed (it may be held longer): a gear
        // over the joint must go before the joint does.
        if (auto* joint = dynamic_cast<LevelJointsProtocol*>(node)) joint->shouldRemoveJoint();
    }
}

// Here the body leads and the node follows. The body's matrix is taken through the inverse of the
// parents' transform into the parent's space, and the node's anchor point is then read off it,
// because a node's position is that of its anchor.
void LevelPhysicsProtocol::visitPhysicsProtocol() {
    const engine::Node* node = protocolNode();
    if (!body_ || !node) return;
    // The parents' inverse, kept while the chain above the node stays (siblings share it).
    struct ParentInverse {
        bool any = false;
        engine::Mat4 inverse;
    };
    thread_local LevelChainMemo<ParentInverse> parentInverse;
    const ParentInverse& parents = parentInverse.of(node->getParent(), [node] {
        ParentInverse result;
        engine::Mat4 parent;
        result.any = parentTransformOf(*node, parent);
        if (result.any) result.inverse = parent.inverse();
        return result;
    });
    // With no parent transform in between, the body's space is already the parent's and the
    // product is skipped.
    const engine::Mat4 combined = parents.any ? parents.inverse * absoluteTransform() : absoluteTransform();
    const engine::Vec2 anchor = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    // With the anchor in the middle this gives the body's own position: for content of 100 by 40
    // the point (50, 20) cancels the shift of (-50, -20). Any other anchor lands off the body's
    // centre and turns around it.
    const engine::Vec2 position = combined.transformPoint(engine::Vec2(anchor.x * size.width, anchor.y * size.height));
    // Back to degrees clockwise: a body angle of -1.5708 enters the conversion as about 90.
    const float rotation = LevelNodeTransform::localAngleFromGlobalAngle(node, -body_->GetAngle() * kDegreesPerRadian);
    updatePosition(position);
    updateRotation(rotation);
}

// Holds only the body's turn and place, without the node's scale, and maps the content's own
// points into the game world's space.
engine::Mat4 LevelPhysicsProtocol::absoluteTransform() const {
    const engine::Node* node = protocolNode();
    if (!body_ || !node) return engine::Mat4();
    // Translation to the body, its turn, then minus half the content size,
    // composed by hand (this runs for every body on every frame).
    const b2Transform& xf = body_->GetTransform();
    const float c = xf.q.c;
    const float s = xf.q.s;
    const engine::Size size = node->getContentSize();
    const float hx = -size.width / 2.0f;
    const float hy = -size.height / 2.0f;
    engine::Mat4 transform;
    transform.m[0] = c;
    transform.m[1] = s;
    transform.m[4] = -s;
    transform.m[5] = c;
    // The half-size shift is turned with the body before it is added. For content of 100 by 40 on
    // a body at the origin turned by a quarter (c = 0, s = 1), hx is -50 and hy is -20, which
    // gives a translation of (20, -50).
    transform.m[12] = xf.p.x * LevelScene::kPtm + c * hx - s * hy;
    transform.m[13] = xf.p.y * LevelScene::kPtm + s * hx + c * hy;
    return transform;
}

// The opposite direction of visitPhysicsProtocol: the node leads and the body is placed at its
// position and angle, with the same conversions and the same range check as at loading.
void LevelPhysicsProtocol::updatePhysicsTransform() {
    const engine::Node* node = protocolNode();
    if (!body_ || !node) return;
    LevelBox2dWorld* world = levelWorldOf(body_);
    const b2Vec2 position = metersOf(positionInGameWorld(*node, world->getScene()));
    const float angle = bodyAngleOf(*node);
    if (!levelWithinReach(position) || !std::isfinite(angle)) {
        levelLog("WARNING - BODY OF %s NOT MOVED: ITS POSITION OR ANGLE IS NOT A NUMBER OR OUT OF REACH.",
                 node->getName().c_str());
        return;
    }
    if (world->IsLocked()) {
        levelLog("WARNING - BODY OF %s NOT MOVED: THE WORLD IS STEPPING.", node->getName().c_str());
        return;
    }
    body_->SetTransform(position, angle);
    // SetTransform does not wake a sleeping body; without this one could stay hanging where it was
    // put.
    body_->SetAwake(true);
}

void LevelPhysicsProtocol::updatePhysicsScale() {
    const engine::Node* node = protocolNode();
    if (!body_ || !node) return;
    const engine::Vec2 s =
        LevelNodeTransform::convertToWorldScale(node, engine::Vec2(node->getScaleX(), node->getScaleY()));
    // Written as a negated comparison so that NaN is refused too, which a plain "less than 0.01"
    // would let through. A negative scale such as -1 passes, as only the magnitude is tested.
    if (!(std::fabs(double(s.x)) >= 0.01)) {
        levelLog("WARNING - SCALE X value CANNOT BE 0 - BODY WILL NOT GET SCALED.");
        return;
    }
    if (!(std::fabs(double(s.y)) >= 0.01)) {
        levelLog("WARNING - SCALE Y value CANNOT BE 0 - BODY WILL NOT GET SCALED.");
        return;
    }
    // Catches infinity, which is large enough to pass both tests above; NaN has already been
    // refused there.
    if (!isFinite(s)) {
        levelLog("WARNING - SCALE value IS NOT A NUMBER - BODY WILL NOT GET SCALED.");
        return;
    }
    if (body_->GetWorld()->IsLocked()) {
        levelLog("WARNING - WORLD IS STEPPING - BODY WILL NOT GET SCALED.");
        return;
    }
    const engine::Vec2 p = previousWorldScale_;
    // A body made at a zero scale has nothing to scale from.
    if (!(std::fabs(p.x) >= 0.01f) || !(std::fabs(p.y) >= 0.01f)) {
        // The fixtures are left as they are, and the current scale becomes the base for the next
        // change.
        previousWorldScale_ = s;
        return;
    }
    // The fixtures have the size of the previous scale, so they are multiplied by the ratio: going
    // from 2 to 3 applies 1.5. When this is refused the previous scale is kept, so that the next
    // ratio still starts from what the fixtures really are.
    if (!levelRescaleFixtures(body_, engine::Vec2(s.x / p.x, s.y / p.y))) {
        levelLog("WARNING - SCALE value IS TOO LARGE - BODY WILL NOT GET SCALED.");
        return;
    }
    previousWorldScale_ = s;
}

// Cuts every link from the body to the node before the body goes, since inside a step the body
// lives on for a while after this returns.
void LevelPhysicsProtocol::removeBody() {
    if (!body_) return;
    LevelBox2dWorld* world = levelWorldOf(body_);
    if (LevelGameWorldNode* owner = world->getOwner()) owner->removeScheduledContactsWithNode(protocolNode());
    // Contacts of the rest of the step name neither the node nor its shapes.
    body_->GetUserData().pointer = 0;
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->GetUserData().pointer = 0;
    }
    // Released only once the fixtures' user data is cleared, so no fixture is left naming a shape
    // that may be freed here.
    releaseBodyShapes();
    b2Body* body = body_;
    // Cleared before anything is destroyed, so that a call coming back to this node during the
    // removal finds no body and does nothing.
    body_ = nullptr;
    if (world->IsLocked()) {
        world->destroyWhenUnlocked(body);
        return;
    }
    // DestroyBody would take the joints with it but not the gears coupling them, which would keep
    // pointers to freed joints. Removing the joint nodes first takes the gears away in the right
    // order.
    levelRemoveJointNodesOf(body);
    world->DestroyBody(body);
}

void LevelPhysicsProtocol::shouldRemoveBody() {
    if (!body_) return;
    const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(protocolNode());
    // In a world that is being torn down the body is left to go with it, and body_ keeps its
    // value.
    if (!protocol || protocol->isB2WorldDirty()) return;
    removeBody();
}

void LevelPhysicsProtocol::removeBodyLeavingTheTree() {
    if (!body_) return;
    // Cleanup runs before the node is detached: its scene is still above it.
    const LevelScene* scene = LevelScene::levelSceneOf(protocolNode());
    // While the whole scene is cleaning up, single bodies are not removed.
    if (scene && scene->isCleaningUp()) return;
    shouldRemoveBody();
}

// Takes over a body made elsewhere, unless the node already has one. Its fixtures must fit the
// node's present world scale, because that is recorded as the base for later rescaling. The body's
// user data is not set here.
void LevelPhysicsProtocol::adoptBody(b2Body* body) {
    const engine::Node* node = protocolNode();
    if (body_ || !node) return;
    body_ = body;
    previousWorldScale_ =
        LevelNodeTransform::convertToWorldScale(node, engine::Vec2(node->getScaleX(), node->getScaleY()));
}

// Only drops the pointers. The body is gone with its world, so unlike removeBody this must not
// touch it.
void LevelPhysicsProtocol::forgetBodyOfDestroyedWorld() {
    body_ = nullptr;
    releaseBodyShapes();
}

void LevelPhysicsProtocol::releaseBodyShapes() { bodyShapes_.reset(); }
