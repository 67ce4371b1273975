/*
 * Loads, draws, cuts and removes a rope between two bodies. While whole, the rope is one
 * maximum-length joint and one textured strip, redrawn from the catenary on each visit. A cut
 * replaces the joint with two shorter ones, each ending in a small free body, and the strip with
 * two that follow those bodies; the rope may then fade and remove itself. Box2D owns the bodies
 * and joints, so the pointers held here must be cleared whenever Box2D destroys them, whether
 * through removal, the destruction listener or the end of the world.
 */
#include "level/physics/LevelRopeJointNode.h"

#include "level/LevelBox2dWorld.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelDrawNode.h"
#include "level/LevelImagePaths.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"
#include "level/LevelUtils.h"
#include "level/LevelValue.h"
#include "level/physics/LevelBodyMass.h"
#include "level/physics/LevelBodySpace.h"
#include "level/physics/LevelPhysicsProtocol.h"
#include "level/physics/LevelRopeCatenary.h"

#include "engine/base/RefPtr.h"
#include "engine/data/NumberText.h"
#include "engine/nodes/PhysicsWorld.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/time/TaskQueue.h"

#include <cfloat>
#include <cmath>

namespace {

// The cut bodies: small sensors that only carry the rope's loose ends.
constexpr float kFreeBodyDensity = 1.0f;
constexpr float kFreeBodyFriction = 0.2f;
constexpr float kFreeBodyRestitution = 0.2f;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

} // namespace

LevelRopeJointNode* LevelRopeJointNode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelRopeJointNode>(&LevelRopeJointNode::initWithDictionary, dictionary, parent);
}

LevelRopeJointNode::~LevelRopeJointNode() {
    // The base destructor would reach only the main joint.
    shouldRemoveJoint();
}

void LevelRopeJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) {
    thickness_ = dictionary->floatForKey("thickness");
    segments_ = dictionary->intForKey("segments");
    // Zero segments pass through unchanged; only negative and excessive counts are replaced.
    if (segments_ < 0 || segments_ > kMaxSegments) {
        const int safe = segments_ < 0 ? kDefaultSegments : kMaxSegments;
        levelLog("WARNING: Rope joint %s has %d segments; it is drawn with %d", getName().c_str(), segments_, safe);
        segments_ = safe;
    }
    canBeCut_ = dictionary->boolForKey("canBeCut");
    fadeOutDelay_ = dictionary->floatForKey("fadeOutDelay");
    removeAfterCut_ = dictionary->boolForKey("removeAfterCut");
    if (dictionary->boolForKey("shouldDraw")) {
        // The strip has to exist before loadTexture, which sets the texture on it.
        wholeRopeDrawNode_ = addStripNode(nullptr);
        if (dictionary->hasKey("relativeImagePath") && dictionary->boolForKey("useTexture")) loadTexture(dictionary, scene);
    }
    const engine::Rect overlay = dictionary->rectForKey("colorOverlay");
    alpha_ = dictionary->floatForKey("alpha") / 255.0f;
    // The overlay rectangle carries red, green and blue in x, y and width. The file's alpha runs
    // to 255, so 51 becomes 0.2. color_.a keeps this starting value, while alpha_ is what fading
    // changes.
    color_ = engine::Color4F(overlay.origin.x, overlay.origin.y, overlay.size.width, alpha_);
    length_ = dictionary->floatForKey("length");
    uvRepetitions_ = dictionary->pointForKey("uvRepetitions");
}

LevelDrawNode* LevelRopeJointNode::addStripNode(engine::Texture2D* texture) {
    LevelDrawNode* strip = LevelDrawNode::create();
    // The strips' points are relative to the rope's anchor point.
    strip->setPosition(getAnchorPointInPoints());
    if (texture) strip->setTexture(texture);
    addChild(strip);
    return strip;
}

void LevelRopeJointNode::loadTexture(LevelDictionary* dictionary, LevelScene* scene) {
    const std::string suffix = scene ? scene->getCurrentDeviceSuffix() : std::string();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(
        shapeImagePath(dictionary->stringForKey("relativeImagePath"), suffix));
    if (!texture) return;
    // Repeat wrapping lets texture coordinates run past 1, which drawing relies on when
    // uvRepetitions asks for several repeats.
    texture->setTexParameters(GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT);
    wholeRopeDrawNode_->setTexture(texture);
}

// The anchors are local to their bodies and in metres, as is the length. The main joint, both cut
// joints and the connector are all made here, so they share the same collideConnected setting.
b2Joint* LevelRopeJointNode::createRopeJoint(b2World& world, b2Body& bodyA, const b2Vec2& anchorA, b2Body& bodyB,
                                             const b2Vec2& anchorB, float maxLength) const {
    // Box2D 2.4 has no rope joint: a distance joint free below its maximum
    // and without a spring holds the same.
    b2DistanceJointDef definition;
    definition.bodyA = &bodyA;
    definition.bodyB = &bodyB;
    definition.localAnchorA = anchorA;
    definition.localAnchorB = anchorB;
    // A minimum of 0 lets the ends come together. With no stiffness the rest length pulls on
    // nothing, and only the maximum is enforced.
    definition.minLength = 0.0f;
    definition.maxLength = maxLength;
    definition.length = maxLength;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
    definition.collideConnected = getCollideConnected();
    return createOwnedJoint(world, definition);
}

b2Joint* LevelRopeJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) {
    // A cut rope stays cut.
    if (isCut()) return nullptr;
    return createRopeJoint(world, bodyA, scene.metersFromPoint(getLocalAnchorA()), bodyB,
                           scene.metersFromPoint(getLocalAnchorB()), scene.metersFromValue(length_));
}

// The result is in whole degrees from 0 to 359: gravity straight down gives 0. Without a scene or
// a physics world the engine's default gravity is used.
int LevelRopeJointNode::gravityDirectionAngle() const {
    const LevelScene* scene = LevelScene::levelSceneOf(this);
    const engine::PhysicsWorld* physics = scene ? scene->getPhysicsWorld() : nullptr;
    const engine::Vec2 gravity = physics ? physics->getGravity() : engine::PhysicsWorld::kDefaultGravity;
    const int angle = engine::saturateToInt(std::atan2(gravity.x, -gravity.y) * kDegreesPerRadian);
    return ((360 - angle) % 360 + 360) % 360;
}

// Drawing and cutting both take their curve from here, so a stroke is tested against the same
// shape that is on screen.
std::vector<engine::Vec2> LevelRopeJointNode::ropePointsFromPointA(const engine::Vec2& start, const engine::Vec2& end,
                                                                   float length, float segments, bool& flipped) const {
    return LevelCatenary::points(start, end, length, segments, gravityDirectionAngle(), flipped);
}

// Returns the corners q - n, q + n, p - n and p + n, where n is perpendicular to the line and half
// the thickness long. From p (0, 0) to q (10, 0) with thickness 4, n is (0, 2). Coinciding points
// give a zero n instead of a division by zero.
std::vector<engine::Vec2> LevelRopeJointNode::thickLinePointsFrom(const engine::Vec2& p, const engine::Vec2& q,
                                                                  float thickness) {
    const engine::Vec2 d = p - q;
    engine::Vec2 normal(d.y, -d.x);
    const float length = normal.length();
    normal = length > 0.0f ? normal * (thickness / 2.0f / length) : engine::Vec2();
    return {q - normal, q + normal, p - normal, p + normal};
}

// Gives one pair of corners for each segment, placed at the segment's start, except that the last
// pair sits at the rope's end. Five points thus give four pairs, at points 0, 1, 2 and 4.
std::vector<engine::Vec2> LevelRopeJointNode::shapePointsFromRopePoints(const std::vector<engine::Vec2>& points,
                                                                        float thickness, bool flipped) {
    std::vector<engine::Vec2> corners;
    if (points.size() < 2) return corners;
    corners.reserve(points.size() * 2);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const bool last = i + 2 == points.size();
        const engine::Vec2 at = last ? points[i + 1] : points[i];
        const std::vector<engine::Vec2> line = thickLinePointsFrom(points[i], points[i + 1], thickness);
        const engine::Vec2 normal = (line[1] - line[0]) * 0.5f;
        // Samples of a flipped rope run the other way, which would turn the normal over. Swapping
        // the two corners keeps the first of each pair on the same side of the rope.
        corners.push_back(flipped ? at - normal : at + normal);
        corners.push_back(flipped ? at + normal : at - normal);
    }
    return corners;
}

// Joins neighbouring corner pairs into quads of two triangles each. Texture u runs across the
// strip and v along it; v starts at 1 and falls when the samples are flipped, so it still runs
// from start to end.
void LevelRopeJointNode::drawRopeShape(LevelDrawNode* drawNode, const engine::Vec2& start, const engine::Vec2& end,
                                       float length, int segments) {
    if (!drawNode) return;
    bool flipped = false;
    const std::vector<engine::Vec2> points =
        ropePointsFromPointA(start, end, length, static_cast<float>(segments), flipped);
    const std::vector<engine::Vec2> corners = shapePointsFromRopePoints(points, thickness_, flipped);
    const float across = uvRepetitions_.x;
    const float along = uvRepetitions_.y;
    std::vector<engine::Vec2> triangles;
    std::vector<engine::Vec2> texCoords;
    triangles.reserve(corners.size() * 3);
    texCoords.reserve(corners.size() * 3);
    float v = flipped ? 1.0f : 0.0f;
    float travelled = 0.0f;
    for (std::size_t i = 2; i + 1 < corners.size(); i += 2) {
        const engine::Vec2& previousX = corners[i - 2];
        const engine::Vec2& previousY = corners[i - 1];
        const engine::Vec2& x = corners[i];
        const engine::Vec2& y = corners[i + 1];
        triangles.insert(triangles.end(), {previousX, x, y, y, previousX, previousY});
        travelled += (x - previousX).length();
        // Progress is measured along one edge of the strip and divided by the whole rope's length,
        // even for a cut piece, so the texture keeps its scale after a cut. With length_ 200 and 4
        // repetitions, 50 points of travel add 1 to v.
        const float progress = travelled / length_ * along;
        const float nextV = flipped ? 1.0f - progress : progress;
        texCoords.insert(texCoords.end(), {engine::Vec2(across, v), engine::Vec2(across, nextV),
                                           engine::Vec2(0.0f, nextV), engine::Vec2(0.0f, nextV),
                                           engine::Vec2(across, v), engine::Vec2(0.0f, v)});
        v = nextV;
    }
    // The strip takes alpha_, not color_.a, so that fading shows.
    drawNode->setShapeTriangles(triangles, texCoords, engine::Color4F(color_.r, color_.g, color_.b, alpha_));
}

// Finds the bodies to cut between. A rope without a joint can still qualify when its nodes' bodies
// form a pair that joinsFixedBodies accepts. The two outputs may have been written even when the
// result is false, so use them only after true.
bool LevelRopeJointNode::heldBodies(b2Body*& bodyA, b2Body*& bodyB) {
    if (b2Joint* joint = getJoint()) {
        bodyA = joint->GetBodyA();
        bodyB = joint->GetBodyB();
        return true;
    }
    findConnectedNodes();
    bodyA = LevelPhysicsProtocol::LevelGetBox2dBody(getNodeA());
    bodyB = LevelPhysicsProtocol::LevelGetBox2dBody(getNodeB());
    return bodyA && bodyB && bodyA != bodyB && joinsFixedBodies(*bodyA, *bodyB);
}

// Cuts at the first rope segment the stroke crosses, counted in sample order, and does nothing
// when none is crossed. A stroke that arrives during a world step is dropped, not deferred,
// because cutting creates and destroys Box2D objects at once. canBeCut_ is not consulted here.
void LevelRopeJointNode::cutWithLineFromPointA(const engine::Vec2& a, const engine::Vec2& b) {
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    if (isCut() || !heldBodies(bodyA, bodyB)) return;
    LevelScene* scene = LevelScene::levelSceneOf(this);
    if (!scene || bodyA->GetWorld()->IsLocked()) return;
    // The stroke and the rope's points both relative to the anchor point.
    const engine::Vec2 strokeA = convertToNodeSpaceAR(a);
    const engine::Vec2 strokeB = convertToNodeSpaceAR(b);
    bool flipped = false;
    const std::vector<engine::Vec2> points =
        ropePointsFromPointA(getAnchorA(), getAnchorB(), length_, static_cast<float>(segments_), flipped);
    float travelled = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The crossed segment counts in full: with segments 10 long and a crossing anywhere in the
        // third, travelled is 30.
        travelled += (points[i + 1] - points[i]).length();
        if (const LevelValue* crossing = LevelUtils::LevelLinesIntersection(points[i], points[i + 1], strokeA, strokeB)) {
            cutAt(*bodyA, *bodyB, crossing->getPoint(), travelled, flipped, *scene);
            return;
        }
    }
}

// Must run outside a world step, since Box2D creates no bodies inside one; cutWithLineFromPointA
// checks this before cutting.
b2Body* LevelRopeJointNode::createFreeBody(b2World& world, const b2Vec2& position, const LevelScene& scene) const {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = position;
    definition.fixedRotation = false;
    definition.gravityScale = 1.0f;
    definition.allowSleep = true;
    b2Body* body = world.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = scene.metersFromValue(thickness_) / 2.0f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = kFreeBodyDensity;
    fixture.friction = kFreeBodyFriction;
    fixture.restitution = kFreeBodyRestitution;
    // A sensor touches without colliding, so the loose ends push nothing away, yet its density
    // still gives the body mass.
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    // Comes after the fixture because the body's mass is computed from its fixtures.
    levelKeepDynamicBodyMassive(*body);
    return body;
}

// Swaps the whole rope for two pieces. Both free bodies start at the crossing, and each is tied to
// its own side by a joint as long as that piece, so the lengths add up to length_.
void LevelRopeJointNode::cutAt(b2Body& bodyA, b2Body& bodyB, const engine::Vec2& crossing, float travelled,
                               bool flipped, LevelScene& scene) {
    b2World& world = *bodyA.GetWorld();
    removeJoint();
    if (wholeRopeDrawNode_) {
        // Both new strips take over the texture before the old strip is removed, as it may not
        // outlive its removal.
        drawNodeA_ = addStripNode(wholeRopeDrawNode_->getTexture());
        drawNodeB_ = addStripNode(wholeRopeDrawNode_->getTexture());
        wholeRopeDrawNode_->removeFromParent();
        wholeRopeDrawNode_ = nullptr;
    }
    const b2Vec2 cut = scene.metersFromPoint(levelBodySpacePoint(*this, crossing));
    freeBodyA_ = createFreeBody(world, cut, scene);
    // travelled is measured from the first sample, which is at B's end when flipped. With length_
    // 200 and travelled 30, A's piece is 30 long normally and 170 when flipped.
    lengthA_ = flipped ? length_ - travelled : travelled;
    cutJointA_ = createRopeJoint(world, bodyA, scene.metersFromPoint(getLocalAnchorA()), *freeBodyA_, b2Vec2(0, 0),
                                 scene.metersFromValue(lengthA_));
    freeBodyB_ = createFreeBody(world, cut, scene);
    lengthB_ = flipped ? travelled : length_ - travelled;
    cutJointB_ = createRopeJoint(world, *freeBodyB_, b2Vec2(0, 0), bodyB, scene.metersFromPoint(getLocalAnchorB()),
                                 scene.metersFromValue(lengthB_));
    // The connector's limit is too long to be reached, so it restrains nothing. It keeps a joint
    // between the two bodies, and with it the collideConnected rule that held before the cut.
    // Bodies that joinsFixedBodies accepts get none.
    if (!joinsFixedBodies(bodyA, bodyB)) {
        connectorJoint_ =
            createRopeJoint(world, bodyA, b2Vec2(0, 0), bodyB, b2Vec2(0, 0), scene.metersFromValue(FLT_MAX));
    }
    // The scene is told last, when the new bodies, joints and strips are all in place.
    scene.didCutRopeJoint(this);
}

// Reverses the conversion made at the cut: metres to points, then from body space into this node's
// space, where the strips are drawn.
engine::Vec2 LevelRopeJointNode::pointOfFreeBody(const b2Body& body, const LevelScene& scene) const {
    return levelNodePointFromBodySpace(*this, scene.pointFromMeters(body.GetPosition()));
}

// Lowers alpha_ in a straight line from its starting value and returns true once the delay has
// passed. A negative cutTime_ means the clock has not started; it starts on the first visit after
// the cut. With a delay of 2 seconds and a starting alpha of 0.8, alpha_ is 0.6 after 500
// milliseconds.
bool LevelRopeJointNode::fadeAfterCut() {
    const auto now = static_cast<int64_t>(LevelUtils::LevelMillisecondNow());
    if (cutTime_ < 0) cutTime_ = now;
    // A delay of 0 or less is over at once rather than dividing by zero.
    const double t = fadeOutDelay_ > 0.0f ? static_cast<double>(now - cutTime_) / (fadeOutDelay_ * 1000.0) : 1.0;
    const float startAlpha = color_.a;
    alpha_ = static_cast<float>(startAlpha - startAlpha * t);
    if (t < 1.0) return false;
    // Visits can go on until the queued task runs, and the flag keeps them from queuing it again.
    // The reference captured by the task keeps the node alive until then.
    if (!removalQueued_) {
        // Not now: the scene's traversal is walking this node's siblings.
        removalQueued_ = true;
        engine::runOnEngineThread([self = engine::RefPtr<LevelRopeJointNode>(this)] { self->removeFromParent(); });
    }
    return true;
}

// Reconnects first, then rebuilds the strips from the current anchors, and only then lets the base
// class draw the children, so that the strips show this frame's positions. With either node gone,
// nothing is rebuilt or drawn.
void LevelRopeJointNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    retryLateLoadingWhileUnconnected();
    // No joint of its own tells a rope that one of its nodes went: they are
    // looked up again.
    if (!getJoint() && !isCut()) findConnectedNodes();
    if (!getNodeA() || !getNodeB()) return;
    const LevelScene* scene = LevelScene::levelSceneOf(this);
    const engine::Vec2 anchorA = getAnchorA();
    const engine::Vec2 anchorB = getAnchorB();
    if (wholeRopeDrawNode_) drawRopeShape(wholeRopeDrawNode_, anchorA, anchorB, length_, segments_);
    // Fading needs both cut strips, so a rope loaded without shouldDraw neither fades nor removes
    // itself here. Once the fade is over the visit ends before drawing, so an alpha_ below zero is
    // not shown.
    if (removeAfterCut_ && drawNodeA_ && drawNodeB_ && fadeAfterCut()) return;
    if (scene && drawNodeA_ && freeBodyA_)
        drawRopeShape(drawNodeA_, anchorA, pointOfFreeBody(*freeBodyA_, *scene), lengthA_, segments_);
    if (scene && drawNodeB_ && freeBodyB_)
        drawRopeShape(drawNodeB_, pointOfFreeBody(*freeBodyB_, *scene), anchorB, lengthB_, segments_);
    // A null renderer still updates the strips' shapes but draws nothing.
    if (renderer) Node::visit(renderer, parentTransform, parentFlags);
}

// Removes what a cut left behind, then lets the base class deal with the main joint. freeBodyA_
// tells whether there are cut parts. When the world is marked dirty, nothing of the cut is
// destroyed here and its pointers stay as they are.
void LevelRopeJointNode::shouldRemoveJoint() {
    if (freeBodyA_ && !isB2WorldDirty()) {
        auto& world = *static_cast<LevelBox2dWorld*>(freeBodyA_->GetWorld());
        if (!world.IsLocked()) {
            // Each free body takes its cut joint with it (the destruction
            // listener clears that pointer).
            world.DestroyBody(freeBodyA_);
            if (freeBodyB_) world.DestroyBody(freeBodyB_);
            // The connector is attached to neither free body, so destroying those leaves it
            // standing and it needs its own call.
            if (connectorJoint_) world.DestroyJoint(connectorJoint_);
        } else {
            // Box2D cannot destroy inside its step: the world does it once
            // the step returns; meanwhile nothing names this node.
            for (b2Joint* joint : {cutJointA_, cutJointB_, connectorJoint_}) {
                if (joint) joint->GetUserData().pointer = 0;
            }
            if (connectorJoint_) world.destroyWhenUnlocked(connectorJoint_);
            world.destroyWhenUnlocked(freeBodyA_);
            if (freeBodyB_) world.destroyWhenUnlocked(freeBodyB_);
        }
        // Box2D does not notify the listener of joints destroyed directly, nor of bodies, so these
        // pointers have to be cleared by hand.
        forgetCutParts();
    }
    LevelJointNode::shouldRemoveJoint();
}

// Clears the pointers without destroying anything, so the objects must already be destroyed,
// queued for destruction or going with their world. The strips and the piece lengths are left
// alone.
void LevelRopeJointNode::forgetCutParts() {
    freeBodyA_ = nullptr;
    freeBodyB_ = nullptr;
    cutJointA_ = nullptr;
    cutJointB_ = nullptr;
    connectorJoint_ = nullptr;
}

// Handles a joint that Box2D destroyed along with one of its bodies. Whichever cut pointer holds
// it is cleared, so that later removal does not destroy it twice; the base class then checks the
// main joint.
void LevelRopeJointNode::forgetJoint(const b2Joint* joint) {
    for (b2Joint** held : {&cutJointA_, &cutJointB_, &connectorJoint_}) {
        if (*held == joint) *held = nullptr;
    }
    LevelJointNode::forgetJoint(joint);
}

// Drops the pointers to the cut parts without any Box2D call, then has the base class forget its
// own.
void LevelRopeJointNode::forgetWorld() {
    forgetCutParts();
    LevelJointNode::forgetWorld();
}
