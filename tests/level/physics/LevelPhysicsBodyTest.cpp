/*
 * Builds small levels out of plist text, loads them through the real scene loader and checks the
 * Box2D bodies that result: their kind, fixtures, mass, place and link back to their nodes. The
 * helpers write node dictionaries, the loader turns them into a scene, and the tests find nodes
 * and bodies again by name. Changes are then pushed both ways: a node setter moves or rescales its
 * body at once, while a moved body reaches its node on the next scene visit. Expected numbers rest
 * on 32 points per metre and a 960 by 640 design area. Log text collects in one shared string, so
 * tests clear it before the call whose warning they look for.
 */
#include "level/LevelBezier.h"
#include "level/LevelNode.h"
#include "level/physics/LevelBodyShape.h"
#include "level/physics/LevelBox2dUserData.h"
#include "level/physics/LevelFixtureScaling.h"
#include "tests/engine/render/GLTestFixture.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

#include <cmath>
#include <functional>

namespace level::testing {
namespace {

using engine::Vec2;

// Corner list of a 10-point square, reused as sheet body, oval shape and traced outline. Given
// twice in a row, as the oval case does, it comes out as two polygon fixtures.
const std::string kSquare = pointTexts({"{0,0}", "{10,0}", "{10,10}", "{0,10}"});

// Wraps one point in a dictionary of its own, because shape and bezier nodes keep their points as
// arrays of dictionaries; the key is "point" for the former and "mainPt" for the latter.
std::string vertex(const std::string& key, const std::string& point) {
    return "<dict>" + entry(key, point) + "</dict>";
}

// A textured shape of two triangles (a 64-point square) and its outline.
std::string shapeNode(const std::string& name, const std::string& physicsKeys) {
    // Counter-clockwise around the node's centre, from -32 to 32 on both axes, so the geometry
    // fills the 64 by 64 size given below.
    const std::string corners[] = {"{-32,-32}", "{32,-32}", "{32,32}", "{-32,32}"};
    std::string triangles = "<key>triangles</key><array>";
    // Triangles 0-1-2 and 2-3-0 share the diagonal between corners 0 and 2, which makes six
    // vertices out of four corners.
    for (int i : {0, 1, 2, 2, 3, 0}) triangles += vertex("point", corners[i]);
    std::string outline = "<key>points</key><array>";
    for (const std::string& corner : corners) outline += vertex("point", corner);
    // Both point lists are written whatever the physics keys say. The "shape" entry then decides
    // which one becomes fixtures: 2 gives the two triangles, 3 the four outline edges.
    return bodyNode("LevelTexturedShape", name, "{0.5,0.5}", "{64,64}",
                    triangles + "</array>" + outline + "</array>" + physics(physicsKeys));
}

// A bezier of two main points 96 points apart. The node has no size of its own, so its edge
// fixtures can come only from the points of the line.
std::string bezierNode(const std::string& name) {
    return bodyNode("LevelBezier", name, "{0.5,0.5}", "{0,0}",
                    "<key>points</key><array>" + vertex("mainPt", "{0,0}") + vertex("mainPt", "{96,0}") + "</array>" +
                        physics(entry("shape", "3") + genericFixture()));
}

class LevelPhysicsBodyTest : public PhysicsLevelFixture {
protected:
    // A 32 by 16 sheet of one frame whose editor body holds one square.
    static void writeSheet() {
        // The path is relative to the working directory, and creating a directory that already
        // exists is no error, so the sheet can be written again over an earlier one.
        std::filesystem::create_directories("Spritesheets");
        engine::testing::writeSolidPng("Spritesheets/sheet.png", 32, 16, engine::Color4B(255, 255, 255, 255));
        // The name "hull" and the id 4 are read back from the finished fixture, which proves that
        // the sprite's shape came from the sheet and not from its own physics keys.
        const std::string body = "<key>body</key><dict><key>shapes</key><array><dict>" + material("hull", 4) +
                                 "<key>points</key><array>" + kSquare + "</array></dict></array></dict>";
        // The frame covers the whole 32 by 16 image, the same size as the sprite node that uses
        // it.
        writeFile("Spritesheets/sheet.plist",
                  plist("<key>frames</key><dict><key>box.png</key><dict>" + entry("frame", "{{0,0},{32,16}}") + body +
                        "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"));
    }

    // The nodes in a world with a floor across its bottom, under a gravity of 10 m/s^2 downwards.
    LevelScene* loadOverFloor(const std::string& nodes) {
        // The vertical fraction counts from the top: 0.95 of 640 leaves the centre 32 points above
        // the bottom edge, and the top of the floor at 48 points, or 1.5 m. Without a "type" entry
        // the body is static, so gravity leaves it in place.
        const std::string floor =
            bodyNode("LevelNode", "floor", "{0.5,0.95}", "{960,32}", physics(entry("shape", "0") + genericFixture()));
        return loadWorld(floor + nodes, gravity(0, -1, 10));
    }

    // A second of steps, after which every body of the world has a finite place and angle.
    static void stepsStayingFinite(LevelScene* scene) {
        // Sixty fixed steps of 1/60 s. A bad mass or size may show only after the solver has run,
        // so checking straight after the load would not be enough.
        for (int frame = 0; frame < 60; ++frame) gameWorld(scene)->step(1.0f / 60.0f);
        // Walks the world's own list and not the named nodes, so a body spoiled through contact
        // with another one is caught too.
        for (const b2Body* body = scene->getBox2dWorld()->GetBodyList(); body; body = body->GetNext())
            EXPECT_TRUE(body->GetPosition().IsValid() && std::isfinite(body->GetAngle()));
    }
};

// Loads one node of each kind into a single scene and compares body type and fixture shapes. A
// missing shape key, an unknown shape number, or shape 2 on a node without triangles still yields
// a body, but one with no fixtures.
TEST_F(LevelPhysicsBodyTest, BodyKindsPerNodeKind) {
    // Has to come before the load, which reads the sprite's frame and body from these files.
    writeSheet();
    const std::string rectangle = entry("shape", "0") + genericFixture();
    // One row per node. The name doubles as the key for finding node and body after the load, so
    // it must be unique within the scene.
    struct Case {
        const char* name;
        std::string node;
        b2BodyType type;
        std::vector<b2Shape::Type> shapes;  // newest fixture first, as Box2D lists them
    } cases[] = {
        {"box", bodyNode("LevelNode", "box", "{0.5,0.5}", "{64,32}", physics(entry("type", "2") + rectangle)),
         b2_dynamicBody, {b2Shape::e_polygon}},
        {"circle", bodyNode("LevelNode", "circle", "{0.5,0.5}", "{64,64}", physics(entry("type", "1") + entry("shape", "1") + genericFixture())),
         b2_kinematicBody, {b2Shape::e_circle}},
        {"plain", bodyNode("LevelNode", "plain", "{0.5,0.5}", "{64,64}", physics(genericFixture())),
         b2_staticBody, {}},
        {"notShape", bodyNode("LevelNode", "notShape", "{0.5,0.5}", "{64,64}", physics(entry("shape", "2") + genericFixture())),
         b2_staticBody, {}},
        {"unknown", bodyNode("LevelNode", "unknown", "{0.5,0.5}", "{64,64}", physics(entry("shape", "9") + genericFixture())),
         b2_staticBody, {}},
        {"oval", bodyNode("LevelNode", "oval", "{0.5,0.5}", "{64,64}", physics(entry("shape", "4") + genericFixture() + "<key>ovalShape</key><array>" + kSquare + kSquare + "</array>")),
         b2_staticBody, {b2Shape::e_polygon, b2Shape::e_polygon}},
        {"traced", bodyNode("LevelNode", "traced", "{0.5,0.5}", "{64,64}", physics(entry("shape", "5") + entry("fixtureUUID", "trace-1") + genericFixture())),
         b2_staticBody, {b2Shape::e_polygon}},
        {"asset", bodyNode("LevelAsset", "asset", "{0.5,0.5}", "{64,32}", physics(entry("type", "2") + rectangle)),
         b2_dynamicBody, {b2Shape::e_polygon}},
        {"triangles", shapeNode("triangles", entry("shape", "2") + genericFixture()),
         b2_staticBody, {b2Shape::e_polygon, b2Shape::e_polygon}},
        {"outline", shapeNode("outline", entry("shape", "3") + genericFixture()),
         b2_staticBody, {b2Shape::e_edge, b2Shape::e_edge, b2Shape::e_edge, b2Shape::e_edge}},
        {"sprite", bodyNode("LevelSprite", "sprite", "{0.5,0.5}", "{32,16}",
                                        entry("imageFileName", "sheet.png") + entry("relativeImagePath", "/Users/me/project/Levels/") +
                                        entry("spriteName", "box.png") + physics(entry("type", "2"))),
         b2_dynamicBody, {b2Shape::e_polygon}},
    };
    std::string children;
    for (const Case& c : cases) children += c.node;
    children += bezierNode("bezier");
    // Traced outlines sit at the level's top rather than in the node; the node's "fixtureUUID" of
    // trace-1 picks its entry here.
    const std::string traced = "<key>tracedFixtures</key><dict><key>trace-1</key><array>" + kSquare + "</array></dict>";
    LevelScene* scene = loadWorld(children, traced);
    ASSERT_NE(scene, nullptr);
    for (const Case& c : cases) {
        // A missing body ends the test here, since the checks below dereference it.
        b2Body* body = bodyOf(scene, c.name);
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->GetType(), c.type) << c.name;
        EXPECT_EQ(shapeTypes(body), c.shapes) << c.name;
        // The way back from body to node goes through the body's user data, so this also shows
        // that the loader stored the node under the right kind.
        EXPECT_EQ(levelNodeOfBody(body), named(scene, c.name)) << c.name;
        // At the design area's centre, in the game world's space.
        EXPECT_FLOAT_EQ(body->GetPosition().x, 15.0f) << c.name;
        // Half of 640 is 320 points, and 320 / 32 gives 10 m; likewise 480 / 32 gives the 15 m
        // above.
        EXPECT_FLOAT_EQ(body->GetPosition().y, 10.0f) << c.name;
    }
    auto* bezier = static_cast<LevelBezier*>(named(scene, "bezier"));
    // An open line of n points has n - 1 edges. The expected count is taken from the node's own
    // line points, so it holds however finely the curve is divided. The cast keeps the subtraction
    // signed.
    EXPECT_EQ(fixtureCount(bodyOf(scene, "bezier")), int(bezier->linePoints().size()) - 1);
    // The sprite's physics keys hold only a type, so its single fixture must stem from the sheet's
    // body entry.
    const LevelBodyShape* hull = LevelBodyShape::shapeForb2Fixture(bodyOf(scene, "sprite")->GetFixtureList());
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getShapeName(), "hull");
    EXPECT_EQ(hull->getShapeID(), 4);
}

// User data is one bare integer, so a reader must know what kind of owner it holds before casting.
// Needs no level: a plain Box2D world and one node cover the cases.
TEST(LevelBox2dUserData, OnlyAnOwnerStoredWithItsKindIsRead) {
    b2World world(b2Vec2(0.0f, 0.0f));
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // Same object, but stored without a kind. The cast takes the address of the Ref base, which is
    // also what makes the integer a plausible owner pointer; it must be turned down nevertheless.
    const uintptr_t untagged = reinterpret_cast<uintptr_t>(static_cast<engine::Ref*>(node.get()));
    struct Case {
        const char* name;
        uintptr_t data;
        engine::Node* expected;
    };
    const Case cases[] = {
        {"the node as a body's", levelUserData(node.get(), LevelUserDataKind::BodyNode), node.get()},
        {"the node as a joint's", levelUserData(node.get(), LevelUserDataKind::JointNode), nullptr},
        {"a bare pointer", untagged, nullptr},
        {"nothing", 0, nullptr},
        {"a null owner", levelUserData(nullptr, LevelUserDataKind::BodyNode), nullptr},
    };
    for (const Case& c : cases) {
        // A fresh definition for each case, so that no user data carries over from the one before.
        b2BodyDef definition;
        definition.userData.pointer = c.data;
        b2Body* body = world.CreateBody(&definition);
        EXPECT_EQ(levelNodeOfBody(body), c.expected) << c.name;
        b2PolygonShape box;
        box.SetAsBox(1.0f, 1.0f);
        b2FixtureDef material;
        material.shape = &box;
        material.userData.pointer = c.data;
        // No case holds a shape, so the fixture reader has to answer null for all five, including
        // the first one, whose value is valid on a body.
        EXPECT_EQ(levelShapeOfFixture(body->CreateFixture(&material)), nullptr) << c.name;
    }
    // Both readers accept a null body or fixture and answer null, so callers may pass one on
    // without a check.
    EXPECT_EQ(levelNodeOfBody(nullptr), nullptr);
    EXPECT_EQ(levelShapeOfFixture(nullptr), nullptr);
}

// Sets a mirrored box and an unmirrored one side by side under the same gravity; they differ
// otherwise only in the "gravityScale" entry.
TEST_F(LevelPhysicsBodyTest, AMirroredDynamicBoxFallsUnderTheLevelsGravityAndAMissingGravityScaleHoldsStill) {
    // Leaves out "gravityScale" on purpose: the body then gets 0, not Box2D's own default of 1.
    const std::string box = physics(entry("type", "2") + entry("shape", "0") + genericFixture());
    LevelScene* scene = loadWorld(
        bodyNode("LevelNode", "falling", "{0.25,0.5}", "{64,32}",
                 entry("scale", "{-1,1}") +
                     physics(entry("type", "2") + entry("shape", "0") + entry("gravityScale", "1") + genericFixture())) +
            bodyNode("LevelNode", "floating", "{0.75,0.5}", "{64,32}", box),
        gravity(0, -1, 10));
    ASSERT_NE(scene, nullptr);
    b2Body* falling = bodyOf(scene, "falling");
    b2Body* floating = bodyOf(scene, "floating");
    // 64 by 32 points is 2 m by 1 m, and at density 1 that weighs 2. The scale of -1 in x must not
    // turn the area, and with it the mass, negative.
    EXPECT_FLOAT_EQ(falling->GetMass(), 2.0f);
    EXPECT_EQ(falling->GetGravityScale(), 1.0f);
    EXPECT_EQ(floating->GetGravityScale(), 0.0f);
    // Half a second of free fall at 10 m/s^2 covers about 1.25 m, so the 0.1 m asked for below
    // leaves plenty of room.
    for (int frame = 0; frame < 30; ++frame) gameWorld(scene)->step(1.0f / 60.0f);
    EXPECT_LT(falling->GetPosition().y, 10.0f - 0.1f);
    EXPECT_FLOAT_EQ(floating->GetPosition().y, 10.0f);
    // The node follows its body on its next visit.
    scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    // Metres back to points: the game world's space differs from the body's only by the factor of
    // 32.
    EXPECT_NEAR(named(scene, "falling")->getPosition().y, falling->GetPosition().y * 32.0f, 1e-3f);
}

// Box2D 2.4 leaves a dynamic body of density 0 massless, and a spring on it
// then solves to NaN; it weighs 1 as under 2.3, and rotates only when its
// fixtures give it inertia.
TEST_F(LevelPhysicsBodyTest, ADynamicBodyWithoutDensityWeighsOneAndStepsStayFinite) {
    // A circle whose single fixture has density 0, so the fixtures add neither mass nor inertia.
    const std::string weightless =
        physics(entry("type", "2") + entry("shape", "1") + entry("gravityScale", "1") +
                genericFixture(entry("name", "part") + entry("density", "0") + entry("mask", "65535")));
    const std::string box = physics(entry("type", "2") + entry("shape", "0") + entry("gravityScale", "1") +
                                    genericFixture());
    // The two bodies start 0.05 of 960, or 48 points, apart and are tied by a spring, which is
    // what would pull a massless body to NaN. There is no floor, so both fall freely.
    LevelScene* scene = loadWorld(
        bodyNode("LevelNode", "light", "{0.25,0.05}", "{24,24}", weightless) +
            bodyNode("LevelNode", "heavy", "{0.3,0.05}", "{24,24}", box) +
            nodeDict("LevelDistanceJoint", entry("name", "spring") + entry("spriteAUUID", "light-uuid") +
                                               entry("spriteBUUID", "heavy-uuid") + entry("frequency", "4") +
                                               entry("dampingRatio", "0.5")),
        gravity(0, -1, 10));
    ASSERT_NE(scene, nullptr);
    b2Body* light = bodyOf(scene, "light");
    EXPECT_FLOAT_EQ(light->GetMass(), 1.0f);
    // The fallback weight brings no inertia with it; Box2D treats zero inertia as an infinite
    // resistance to turning.
    EXPECT_EQ(light->GetInertia(), 0.0f);
    // Two seconds, long enough for the spring to swing several times at 4 Hz.
    for (int frame = 0; frame < 120; ++frame) gameWorld(scene)->step(1.0f / 60.0f);
    for (const char* name : {"light", "heavy"}) {
        SCOPED_TRACE(name);
        const b2Body* body = bodyOf(scene, name);
        EXPECT_TRUE(std::isfinite(body->GetPosition().x) && std::isfinite(body->GetPosition().y));
        EXPECT_TRUE(std::isfinite(body->GetAngle()));
    }
}

// Covers both directions of the link, first on a direct child of the game world, then under a
// turned parent, and at last with the anchor moved off the centre.
TEST_F(LevelPhysicsBodyTest, BodyAndNodeFollowEachOther) {
    LevelScene* scene = loadWorld(bodyNode("LevelNode", "parent", "{0.25,0.25}", "{64,64}", entry("rotation", "30")) + bodyNode("LevelNode", "box", "{0.5,0.5}", "{64,32}", physics(entry("type", "2") + entry("shape", "0") + genericFixture())));
    ASSERT_NE(scene, nullptr);
    engine::Node* box = named(scene, "box");
    b2Body* body = bodyOf(scene, "box");
    // Setters reach the body without a visit or a step: (64, 96) points are (2, 3) m.
    box->setPosition(Vec2(64, 96));
    box->setRotation(90);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 3.0f);
    // Node rotation is in degrees and clockwise, body angles are in radians and counter-clockwise,
    // hence the changed sign: 90 becomes -pi/2.
    EXPECT_NEAR(body->GetAngle(), -b2_pi / 2.0f, 1e-5f);

    // A node below another node: its body sits where the node is in the
    // game world's space.
    engine::Node* parent = named(scene, "parent");
    auto* child = LevelNode::createWithName("child");
    parent->addChild(child);
    // Placed before the physics is loaded, so the new body must pick its position up from the node
    // as it stands.
    child->setPosition(Vec2(10, 20));
    child->loadPhysicsFromValueMap(engine::ValueMap{{"type", engine::Value("2")}}, scene);
    // Worked out through world space, because the parent is turned by 30 degrees: simply adding
    // its position to (10, 20) would give another point.
    const Vec2 expected = gameWorld(scene)->convertToNodeSpace(parent->convertToWorldSpace(Vec2(10, 20)));
    ASSERT_NE(child->getBox2dBody(), nullptr);
    EXPECT_FLOAT_EQ(child->getBox2dBody()->GetPosition().x, expected.x / 32.0f);
    EXPECT_FLOAT_EQ(child->getBox2dBody()->GetPosition().y, expected.y / 32.0f);

    // Body to node: with the anchor at the centre, the node sits on its body.
    body->SetTransform(b2Vec2(5, 4), b2_pi / 2.0f);
    // The node is brought to its body during the visit; reading it before this call would still
    // give the old values.
    scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    EXPECT_NEAR(box->getPosition().x, 160.0f, 1e-3f);
    EXPECT_NEAR(box->getPosition().y, 128.0f, 1e-3f);
    EXPECT_NEAR(box->getRotation(), -90.0f, 1e-3f);
    // With another anchor it is offset by the turned distance to the centre.
    box->setAnchorPoint(Vec2(0, 0));
    // Puts the body back at a known place after the anchor change, so the result does not depend
    // on what the setter did to it.
    body->SetTransform(b2Vec2(5, 4), b2_pi / 2.0f);
    scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    // The centre lies (32, 16) from the lower left corner of the 64 by 32 box. Turned a quarter
    // counter-clockwise that is (-16, 32), and (160, 128) minus it gives (176, 96).
    EXPECT_NEAR(box->getPosition().x, 160.0f + 16.0f, 1e-3f);
    EXPECT_NEAR(box->getPosition().y, 128.0f - 32.0f, 1e-3f);
}

// A group scaled after its children's bodies were made (an actor built, then
// sized by its scene): the bodies move in, and the next frame leaves the
// children where the scale put them instead of reading them back off the
// stale bodies.
TEST_F(LevelPhysicsBodyTest, AScaleTakesTheChildrensBodiesAlong) {
    // The group has no physics of its own; only its child gets a body, which therefore has to
    // learn of a change made further up the tree.
    LevelScene* scene = loadWorld(bodyNode("LevelNode", "group", "{0.25,0.25}", "{64,64}", ""));
    ASSERT_NE(scene, nullptr);
    auto* group = dynamic_cast<LevelNode*>(named(scene, "group"));
    ASSERT_NE(group, nullptr);
    auto* child = LevelNode::createWithName("child");
    group->addChild(child);
    child->setPosition(Vec2(100, 50));
    child->loadPhysicsFromValueMap(engine::ValueMap{{"type", engine::Value("2")}}, scene);
    ASSERT_NE(child->getBox2dBody(), nullptr);

    // The scales build on each other: (0.5, 0.25), then (2, 0.25), then (2, 3). Going through all
    // three setters shows that each of them takes the bodies along. The std::function wrapper
    // gives the lambdas one common type for the list.
    for (auto scale : {std::function<void()>([group] { group->setScale(0.5f, 0.25f); }),
                       std::function<void()>([group] { group->setScaleX(2.0f); }),
                       std::function<void()>([group] { group->setScaleY(3.0f); })}) {
        scale();
        const Vec2 expected = gameWorld(scene)->convertToNodeSpace(group->convertToWorldSpace(Vec2(100, 50)));
        // Checked before any visit: the scale call itself has to move the body.
        EXPECT_NEAR(child->getBox2dBody()->GetPosition().x * 32.0f, expected.x, 1e-3f);
        EXPECT_NEAR(child->getBox2dBody()->GetPosition().y * 32.0f, expected.y, 1e-3f);
        scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
        // The visit reads the node's place back from the body. With a body left at its old spot
        // the child would drift away from (100, 50) here.
        EXPECT_NEAR(child->getPosition().x, 100.0f, 1e-3f);
        EXPECT_NEAR(child->getPosition().y, 50.0f, 1e-3f);
    }
}

// Two bodies under one plain holder node: whatever changes above them between
// the first body's move (or visit) and the second's reaches the second.
TEST_F(LevelPhysicsBodyTest, AChangeAboveTwoSiblingsBetweenTheirMovesReachesTheSecondBody) {
    using engine::Node;
    // One kind of change, applied once in the node-to-body half and once in the body-to-node half.
    // The factor k makes the second application a real change and not a repeat of the first.
    struct Case {
        const char* change;
        // The k-th change of its kind (1, 2), each to a new value.
        std::function<void(Node& holder, Node& world, Node& other, float k)> apply;
    };
    const Case cases[] = {
        {"holder moved", [](Node& h, Node&, Node&, float k) { h.setPosition(Vec2(100 + 30 * k, 70)); }},
        {"holder turned", [](Node& h, Node&, Node&, float k) { h.setRotation(25 * k); }},
        {"holder scaled", [](Node& h, Node&, Node&, float k) { h.setScale(1.5f * k, 0.5f); }},
        {"holder anchored", [](Node& h, Node&, Node&, float k) { h.setAnchorPoint(Vec2(k / 2, 1)); }},
        {"holder resized", [](Node& h, Node&, Node&, float k) { h.setContentSize({80 * k, 10}); }},
        {"world moved", [](Node&, Node& w, Node&, float k) { w.setPosition(Vec2(-40 * k, 10)); }},
        {"holder moved to another parent",
         [](Node& h, Node& w, Node& o, float k) {
             // Without cleanup, which would take the bodies out of the world.
             const engine::RefPtr<Node> keep(&h);
             // The local reference keeps the holder alive while it has no parent. The first change
             // hangs it under the turned node, the second puts it back under the game world.
             h.removeFromParentAndCleanup(false);
             (k == 1 ? o : w).addChild(&h);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, so moves and scales of an earlier case do not add up.
        LevelScene* scene = loadWorld("");
        ASSERT_NE(scene, nullptr);
        Node* world = gameWorld(scene);
        Node* holder = Node::create();
        Node* other = Node::create();
        // A size is needed for the anchor case: on an empty node a new anchor would shift nothing.
        holder->setContentSize({40, 20});
        holder->setPosition(Vec2(100, 50));
        // Offset and turned, so that changing parents alters both the place and the angle of what
        // hangs below.
        other->setPosition(Vec2(200, -30));
        other->setRotation(10);
        world->addChild(holder);
        world->addChild(other);
        LevelNode* bodies[2] = {LevelNode::createWithName("first"), LevelNode::createWithName("second")};
        for (LevelNode* body : bodies) {
            holder->addChild(body);
            // Type 1 makes the bodies kinematic. They have no fixtures and the world is not
            // stepped, so only the calls below can move them.
            body->loadPhysicsFromValueMap(engine::ValueMap{{"type", engine::Value("1")}}, scene);
            ASSERT_NE(body->getBox2dBody(), nullptr);
        }

        // Node to body.
        bodies[0]->setPosition(Vec2(10, 20));
        c.apply(*holder, *world, *other, 1);
        bodies[1]->setPosition(Vec2(-15, 5));
        // Taken after the change from the live node tree, so it is independent of the path by
        // which the body was placed.
        const Vec2 expected = world->convertToNodeSpace(holder->convertToWorldSpace(Vec2(-15, 5)));
        EXPECT_NEAR(bodies[1]->getBox2dBody()->GetPosition().x * 32.0f, expected.x, 1e-3f) << c.change;
        EXPECT_NEAR(bodies[1]->getBox2dBody()->GetPosition().y * 32.0f, expected.y, 1e-3f) << c.change;

        // Body to node: both bodies at one place, visited before and after a change.
        const Vec2 place(300, 200);
        // The common place of (300, 200) points is (9.375, 6.25) m, and an angle of 0 means
        // upright in the game world.
        for (LevelNode* body : bodies) body->getBox2dBody()->SetTransform(b2Vec2(place.x / 32, place.y / 32), 0);
        scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
        // Falls between two visits, so positions found on the first visit are wrong for the second
        // although the bodies have not moved.
        c.apply(*holder, *world, *other, 2);
        scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
        // To stay upright in the world, a child must undo all turns above it. With the holder
        // turned by 25 * 2 = 50 degrees, both nodes end at -50.
        float turned = 0;
        for (const Node* n = holder; n != scene; n = n->getParent()) turned += n->getRotation();
        const Vec2 followed = holder->convertToNodeSpace(world->convertToWorldSpace(place));
        for (LevelNode* body : bodies) {
            EXPECT_NEAR(body->getPosition().x, followed.x, 1e-3f) << c.change;
            EXPECT_NEAR(body->getPosition().y, followed.y, 1e-3f) << c.change;
            EXPECT_NEAR(body->getRotation(), -turned, 1e-4f) << c.change;
        }
    }
}

// Feeds NaN and infinity in through position, velocities and scale. A bad place prevents the body
// from being made; bad velocities do not.
TEST_F(LevelPhysicsBodyTest, NonFiniteValuesAreRefusedWithAWarning) {
    LevelScene* scene = loadWorld("");
    ASSERT_NE(scene, nullptr);
    auto* lost = LevelNode::createWithName("lost");
    gameWorld(scene)->addChild(lost);
    lost->updatePosition(Vec2(std::nanf(""), 0));
    lost->loadPhysicsFromValueMap(engine::ValueMap{{"type", engine::Value("2")}}, scene);
    // The node itself lives on without a body, and the log names it.
    EXPECT_EQ(lost->getBox2dBody(), nullptr);
    EXPECT_NE(logged.find("WARNING - BODY OF lost NOT MADE"), std::string::npos) << logged;

    auto* box = LevelNode::createWithName("box");
    gameWorld(scene)->addChild(box);
    box->setContentSize(engine::Size(32, 32));
    box->loadPhysicsFromValueMap(
        engine::ValueMap{{"type", engine::Value("2")}, {"shape", engine::Value("0")},
                         {"linearVelocity", engine::Value("{inf,1}")}, {"angularVelocity", engine::Value("nan")}},
        scene);
    ASSERT_NE(box->getBox2dBody(), nullptr);
    // Drops what the bad velocities may have logged, so the next search can find only the refused
    // move.
    logged.clear();
    box->setPosition(Vec2(std::numeric_limits<float>::infinity(), 0));
    EXPECT_NE(logged.find("NOT MOVED"), std::string::npos) << logged;
    // The refused move leaves the body at the origin, where it was made.
    EXPECT_EQ(box->getBox2dBody()->GetPosition(), b2Vec2(0, 0));
    box->setScale(std::numeric_limits<float>::infinity(), 1.0f);
    EXPECT_NE(logged.find("BODY WILL NOT GET SCALED"), std::string::npos) << logged;
    // Would carry an infinite or NaN velocity into the position, so a valid place afterwards shows
    // that neither value reached the body.
    gameWorld(scene)->step(1.0f / 60.0f);
    EXPECT_TRUE(box->getBox2dBody()->GetPosition().IsValid());
}

// Sizes and places far beyond any level (1e6 metres) are refused as
// non-finite ones are: Box2D's mass and contact sums would overflow and
// turn every body of the world, the floor too, to NaN.
TEST_F(LevelPhysicsBodyTest, AbsurdSizesAndPlacesAreRefusedWithAWarningAndTheWorldStaysFinite) {
    // Shared by the odd node and the ball: both are dynamic and pulled by gravity, so a bad body
    // would be part of the simulation at once.
    const std::string falling = entry("type", "2") + entry("gravityScale", "1");
    // The sizes in the warnings are in metres: 1e18 / 32 is 3.125e16, and 32 points scaled by 1e15
    // are 1e15 m.
    const struct {
        const char* name;
        std::string node;
        const char* warning;  // null: refused quietly, as a degenerate polygon is
    } cases[] = {
        {"huge box", bodyNode("LevelNode", "odd", "{0.5,0.2}", "{1e18,1e18}",
                              physics(falling + entry("shape", "0") + genericFixture())),
         "WARNING - BODY SIZE {3.125e+16, 3.125e+16} OF odd IS"},
        {"huge circle", bodyNode("LevelNode", "odd", "{0.5,0.2}", "{1e18,1e18}",
                                 physics(falling + entry("shape", "1") + genericFixture())),
         "WARNING - BODY SIZE {3.125e+16, 3.125e+16} OF odd IS"},
        {"scaled far up", bodyNode("LevelNode", "odd", "{0.5,0.2}", "{32,32}",
                                   entry("scale", "{1e15,1e15}") +
                                       physics(falling + entry("shape", "0") + genericFixture())),
         "WARNING - BODY SIZE {1e+15, 1e+15} OF odd IS"},
        {"far away", bodyNode("LevelNode", "odd", "{1e15,0.2}", "{32,32}",
                              physics(falling + entry("shape", "0") + genericFixture())),
         "WARNING - BODY OF odd NOT MADE"},
        {"huge polygon", bodyNode("LevelNode", "odd", "{0.5,0.2}", "{32,32}",
                                  physics(falling + entry("shape", "4") + genericFixture() + "<key>ovalShape</key><array>" +
                                          pointTexts({"{0,0}", "{0,1e18}", "{1e18,1e18}"}) + "</array>")),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        // A sound ball and the floor share the world with the odd node, to show that refusing one
        // node leaves the others working.
        LevelScene* scene = loadOverFloor(bodyNode("LevelNode", "ball", "{0.5,0.5}", "{32,32}",
                                                   physics(falling + entry("shape", "1") + genericFixture())) +
                                          c.node);
        ASSERT_NE(scene, nullptr);
        // Holds for each way of refusing: an oversized shape leaves the body without a fixture,
        // while the node too far away gets no body.
        EXPECT_EQ(fixtureCount(bodyOf(scene, "odd")), 0);
        if (c.warning) {
            EXPECT_NE(logged.find(c.warning), std::string::npos) << logged;
        }
        stepsStayingFinite(scene);
        // The ball starts at 320 points, so anything lower proves that the world still simulates
        // and has not merely stayed finite.
        EXPECT_LT(bodyOf(scene, "ball")->GetPosition().y * 32.0f, 320.0f) << "it falls";
    }

    // Moved or scaled that far later, a body stays as it was.
    LevelScene* scene = loadWorld(bodyNode("LevelNode", "ball", "{0.5,0.5}", "{32,32}",
                                           physics(falling + entry("shape", "1") + genericFixture())));
    ASSERT_NE(scene, nullptr);
    auto* ball = dynamic_cast<LevelNode*>(named(scene, "ball"));
    const b2Body* body = ball->getBox2dBody();
    const b2Vec2 place = body->GetPosition();
    // Half of 32 points, so 0.5 m.
    const float radius = body->GetFixtureList()->GetShape()->m_radius;
    logged.clear();
    ball->setPosition(Vec2(1e18f, 0));
    EXPECT_NE(logged.find("WARNING - BODY OF ball NOT MOVED"), std::string::npos) << logged;
    EXPECT_EQ(body->GetPosition(), place);
    // Back to the centre, so that the next warning can concern only the scale.
    ball->setPosition(Vec2(480, 320));
    logged.clear();
    ball->setScale(1e15f, 1e15f);
    EXPECT_NE(logged.find("BODY WILL NOT GET SCALED"), std::string::npos) << logged;
    EXPECT_EQ(body->GetFixtureList()->GetShape()->m_radius, radius);
    EXPECT_TRUE(std::isfinite(body->GetMass()));
    // The factor is measured from scale 1, the last one the body took, so 0.5 m becomes 1 m.
    // Measured from the refused 1e15, the circle would shrink to almost nothing.
    ball->setScale(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetShape()->m_radius, 2.0f * radius) << "from the last scale it took";
}

// A weight too large for a float (density, or gravity scale, times the mass
// and the gravity) would step the body to NaN: such factors are refused.
TEST_F(LevelPhysicsBodyTest, WeightFactorsTooLargeAreRefusedWithAWarningAndTheWorldStaysFinite) {
    // For the circle of radius 0.5 m the area is about 0.785, and 0.785 * 1e38 * 10 is about
    // 7.9e38, beyond the largest float of about 3.4e38. Either factor alone is enough to get
    // there.
    const struct {
        const char* name;
        std::string physics;
        const char* warning;
    } cases[] = {
        {"heavy",
         entry("gravityScale", "1") +
             genericFixture(entry("density", "1e38") + entry("category", "1") + entry("mask", "65535")),
         "WARNING - FIXTURE DENSITY 1e+38 IS"},
        {"pulled hard", entry("gravityScale", "1e38") + genericFixture(), "WARNING - BODY VALUE gravityScale OF odd IS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        LevelScene* scene = loadOverFloor(bodyNode("LevelNode", "odd", "{0.5,0.5}", "{32,32}",
                                                   physics(entry("type", "2") + entry("shape", "1") + c.physics)));
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(logged.find(c.warning), std::string::npos) << logged;
        // Unlike an oversized shape, a refused factor does not cost the body its fixture.
        EXPECT_EQ(fixtureCount(bodyOf(scene, "odd")), 1);
        stepsStayingFinite(scene);
    }
}

TEST_F(LevelPhysicsBodyTest, RescalingWarnsAboutNearZeroScalesAndScalesFromTheLastValidOne) {
    LevelScene* scene = loadWorld(
        bodyNode("LevelNode", "box", "{0.5,0.5}", "{64,32}", physics(entry("type", "2") + entry("shape", "0") + genericFixture())));
    ASSERT_NE(scene, nullptr);
    auto* box = dynamic_cast<LevelNode*>(named(scene, "box"));
    // Held through every step below: rescaling changes the fixture's shape in place and does not
    // replace the fixture, so this pointer stays good.
    const b2Fixture* fixture = bodyOf(scene, "box")->GetFixtureList();
    // Measures the shape under an identity transform, free of the body's place and angle. Box2D
    // widens a polygon's bounds by its skin radius, which is taken off again.
    auto halfWidth = [&] {
        b2AABB bounds;
        fixture->GetShape()->ComputeAABB(&bounds, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
        return bounds.upperBound.x - b2_polygonRadius;
    };
    // The steps run in order on one box of 2 m by 1 m and density 1, each starting from what the
    // last accepted one left. From (-2, 1) to (-2, -3) the box becomes 4 m by 3 m and weighs 12;
    // the refused 0.009 keeps that, and (0.5, 0.5) then gives 1 m by 0.5 m and a mass of 0.5.
    struct Step {
        float scaleX, scaleY;
        const char* warning;  // null: none
        float halfWidth;
        float mass;
    } steps[] = {
        {0.005f, 1, "WARNING - SCALE X value CANNOT BE 0 - BODY WILL NOT GET SCALED.", 1.0f, 2.0f},
        {1, -0.005f, "WARNING - SCALE Y value CANNOT BE 0 - BODY WILL NOT GET SCALED.", 1.0f, 2.0f},
        {2, 1, nullptr, 2.0f, 4.0f},
        {-2, 1, nullptr, 2.0f, 4.0f},
        {-2, -3, nullptr, 2.0f, 12.0f},
        {0.009f, -3, "WARNING - SCALE X value CANNOT BE 0 - BODY WILL NOT GET SCALED.", 2.0f, 12.0f},
        {0.5f, 0.5f, nullptr, 0.5f, 0.5f},
    };
    for (const Step& step : steps) {
        logged.clear();
        box->setScale(step.scaleX, step.scaleY);
        if (step.warning) {
            // Compares the whole log, so a second warning or any other output would fail as well.
            EXPECT_EQ(logged, step.warning);
        } else {
            EXPECT_EQ(logged, "");
        }
        EXPECT_NEAR(halfWidth(), step.halfWidth, 1e-4f) << step.scaleX << "," << step.scaleY;
        // Mass has to be worked out anew after each accepted scale; changing the vertices alone
        // would leave the old value.
        EXPECT_NEAR(fixture->GetBody()->GetMass(), step.mass, 1e-4f) << step.scaleX << "," << step.scaleY;
        // Mirroring a single axis reverses the winding of the corners, and Box2D needs them
        // counter-clockwise. The steps with one negative factor are the ones that put this to the
        // test.
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        EXPECT_TRUE(LevelBodyShape::LevelValidateCentroid(polygon->m_vertices, polygon->m_count));
    }
}

// Fixtures scaled straight on a body, each shape kind.
TEST_F(LevelPhysicsBodyTest, FixturesScaleByKindAndADegeneratePolygonKeepsItsShape) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef definition;
    b2Body* body = world.CreateBody(&definition);  // static: its broad phase needs the refresh
    b2CircleShape circle;
    circle.m_p.Set(2, 1);
    circle.m_radius = 0.5f;
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(1, 2));
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    // Box2D copies each shape into its fixture, so the local ones stay unscaled. New fixtures go
    // to the front of the list, which is why the box comes first below.
    for (const b2Shape* shape : std::initializer_list<const b2Shape*>{&circle, &edge, &box}) body->CreateFixture(shape, 1);

    // The factors differ in size and sign, so a mix-up of the axes or a lost mirroring would show
    // in the numbers.
    levelRescaleFixtures(body, Vec2(-2, 3));
    b2Fixture* boxFixture = body->GetFixtureList();
    b2Fixture* edgeFixture = boxFixture->GetNext();
    b2Fixture* circleFixture = edgeFixture->GetNext();
    const auto* scaledCircle = static_cast<const b2CircleShape*>(circleFixture->GetShape());
    // A circle cannot be stretched, so its radius takes the size of the x factor alone: 0.5 * 2 =
    // 1, not 0.5 * 3. Its centre takes both factors with their signs, from (2, 1) to (-4, 3).
    EXPECT_FLOAT_EQ(scaledCircle->m_radius, 1.0f);
    EXPECT_FLOAT_EQ(scaledCircle->m_p.x, -4.0f);
    EXPECT_FLOAT_EQ(scaledCircle->m_p.y, 3.0f);
    const auto* scaledEdge = static_cast<const b2EdgeShape*>(edgeFixture->GetShape());
    // The far end (1, 2) becomes (1 * -2, 2 * 3).
    EXPECT_EQ(scaledEdge->m_vertex2, b2Vec2(-2, 6));
    const auto* scaledBox = static_cast<const b2PolygonShape*>(boxFixture->GetShape());
    EXPECT_TRUE(LevelBodyShape::LevelValidateCentroid(scaledBox->m_vertices, scaledBox->m_count));
    // The static body's proxy has its new size.
    EXPECT_GE(circleFixture->GetAABB(0).upperBound.y, 4.0f - 1e-4f);

    // A copy, since the pointer shows the live shape and would follow any change to it.
    const b2Vec2 before = scaledBox->m_vertices[0];
    // Would squeeze the box, by now 4 m wide, to 4 mm, too thin for a valid polygon, so its old
    // corners are kept.
    levelRescaleFixtures(body, Vec2(0.001f, 1));
    EXPECT_EQ(scaledBox->m_vertices[0], before);
}

} // namespace
} // namespace level::testing
