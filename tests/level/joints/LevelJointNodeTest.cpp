/*
 * Loads levels with joint nodes between boxes and checks the Box2D joints made from them, then how
 * joints end. The editor's points, degrees and y-down positions become metres at 32 points each,
 * radians and y-up. A node finds its two bodies by uuid, makes its joint at load or, if a body is
 * missing, in a later visit, and keeps it until the node, a body or the world goes. A gear also
 * depends on two other joints, so it is made after them and destroyed before them. The world's
 * joint count shows whether a joint was left over or lost.
 */
#include "level/LevelDictionary.h"
#include "level/LevelNode.h"
#include "level/physics/LevelGearJointNode.h"
#include "level/physics/LevelPulleyJointNode.h"
#include "level/physics/LevelRevoluteJointNode.h"
#include "level/physics/LevelRopeJointNode.h"
#include "tests/level/joints/JointLevelFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>
#include <functional>

namespace level::testing {
namespace {

using ::testing::HasSubstr;

// Wide enough for expected values written with three decimals, such as -0.785 for -45 degrees, and
// for float rounding in metres.
constexpr float kTolerance = 1e-3f;

class LevelJointNodeTest : public JointLevelFixture {};

// Every kind between the same two boxes: a at (240, 320), b at (720, 320)
// points; the rows check what Box2D was given.
TEST_F(LevelJointNodeTest, EachKindConvertsTheEditorsValuesIntoItsBox2dJoint) {
    // The name must be the one given to the node, since the joint is looked up by it. The check
    // casts the joint to its own kind, so it has to match the node type in the same row.
    struct Row {
        const char* name;
        std::string node;
        std::function<void(b2Joint&)> check;
    };
    const Row rows[] = {
        {"revolute",
         jointNode("LevelRevoluteJoint", "revolute",
                   entry("enableLimit", "true") + entry("enableMotor", "true") + entry("lowerAngle", "-30") +
                       entry("upperAngle", "45") + entry("maxMotorTorque", "5") + entry("motorSpeed", "1") +
                       entry("collideConnected", "true")),
         [](b2Joint& joint) {
             auto& revolute = static_cast<b2RevoluteJoint&>(joint);
             EXPECT_EQ(revolute.GetType(), e_revoluteJoint);
             // The sign flip makes -30..45 degrees clockwise -0.785..0.524 radians.
             EXPECT_NEAR(revolute.GetLowerLimit(), -0.785f, kTolerance);
             // Negating the angles also swaps their roles: the file's upper 45 becomes the lower
             // limit and its lower -30 the upper one. That keeps the limits in the order Box2D
             // requires.
             EXPECT_NEAR(revolute.GetUpperLimit(), 0.524f, kTolerance);
             // The file counts turns per second: one turn is 2 pi radians, negated like the
             // angles.
             EXPECT_NEAR(revolute.GetMotorSpeed(), -6.283f, kTolerance);
             EXPECT_FLOAT_EQ(revolute.GetMaxMotorTorque(), 5.0f);
             EXPECT_TRUE(revolute.IsLimitEnabled());
             EXPECT_TRUE(revolute.IsMotorEnabled());
             EXPECT_TRUE(revolute.GetCollideConnected());
         }},
        {"wheel",
         jointNode("LevelWheelJoint", "wheel",
                   entry("enableWheelMotor", "true") + entry("wheelFrequencyHz", "4") +
                       entry("wheelDampingRatio", "0.5") + entry("wheelMaxMotorForce", "3") +
                       entry("wheelMotorSpeed", "1") + entry("axis", "{1,0}")),
         [](b2Joint& joint) {
             auto& wheel = static_cast<b2WheelJoint&>(joint);
             EXPECT_EQ(wheel.GetType(), e_wheelJoint);
             EXPECT_NEAR(wheel.GetMotorSpeed(), 6.283f, kTolerance);  // no sign change, unlike the revolute
             EXPECT_FLOAT_EQ(wheel.GetMaxMotorTorque(), 3.0f);
             EXPECT_TRUE(wheel.IsMotorEnabled());
             // Box2D takes stiffness and damping instead of a frequency and a ratio. Their values
             // depend on the masses of the bodies, so the test checks the sign alone.
             EXPECT_GT(wheel.GetStiffness(), 0.0f);
             EXPECT_GT(wheel.GetDamping(), 0.0f);
             // The file's axis {1,0} arrives pointing the other way along x.
             EXPECT_NEAR(wheel.GetLocalAxisA().x, -1.0f, kTolerance);
             // Without the collideConnected key, the joined bodies don't collide with each other.
             EXPECT_FALSE(wheel.GetCollideConnected());
         }},
        {"prismatic",
         jointNode("LevelPrismaticJoint", "prismatic",
                   entry("enablePrismaticLimit", "true") + entry("enablePrismaticMotor", "true") +
                       entry("lowerTranslation", "0") + entry("upperTranslation", "64") +
                       entry("maxMotorForce", "7") + entry("prismaticMotorSpeed", "2") + entry("axis", "{0,1}")),
         [](b2Joint& joint) {
             auto& prismatic = static_cast<b2PrismaticJoint&>(joint);
             EXPECT_EQ(prismatic.GetType(), e_prismaticJoint);
             // The range of 0 to 64 points is 0 to 2 metres; negated and swapped it becomes -2 to
             // 0.
             EXPECT_NEAR(prismatic.GetLowerLimit(), -2.0f, kTolerance);
             EXPECT_NEAR(prismatic.GetUpperLimit(), 0.0f, kTolerance);
             // The motor speed changes sign as well, but it isn't divided by 32.
             EXPECT_FLOAT_EQ(prismatic.GetMotorSpeed(), -2.0f);
             EXPECT_FLOAT_EQ(prismatic.GetMaxMotorForce(), 7.0f);
             // The y part of the axis keeps its sign, unlike the x part in the wheel row.
             EXPECT_NEAR(prismatic.GetLocalAxisA().y, 1.0f, kTolerance);
         }},
        {"pulley",
         jointNode("LevelPulleyJoint", "pulley",
                   entry("groundAnchorA", "{100,40}") + entry("groundAnchorB", "{800,40}") + entry("ratio", "2")),
         [](b2Joint& joint) {
             auto& pulley = static_cast<b2PulleyJoint&>(joint);
             EXPECT_EQ(pulley.GetType(), e_pulleyJoint);
             // (100, 40) from the top of a 640-point design: (100, 600) points.
             EXPECT_NEAR(pulley.GetGroundAnchorA().x, 100.0f / 32.0f, kTolerance);
             EXPECT_NEAR(pulley.GetGroundAnchorA().y, 600.0f / 32.0f, kTolerance);
             EXPECT_NEAR(pulley.GetGroundAnchorB().x, 800.0f / 32.0f, kTolerance);
             EXPECT_FLOAT_EQ(pulley.GetRatio(), 2.0f);
             // Box a is 140 points across and 280 points down from its ground anchor, so that side
             // is about 313 points or 9.78 metres long.
             EXPECT_NEAR(pulley.GetLengthA(), std::hypot(240.0f - 100.0f, 600.0f - 320.0f) / 32.0f, kTolerance);
         }},
        {"rod",
         jointNode("LevelDistanceJoint", "rod", ""),
         [](b2Joint& joint) {
             auto& rod = static_cast<b2DistanceJoint&>(joint);
             EXPECT_EQ(rod.GetType(), e_distanceJoint);
             EXPECT_NEAR(rod.GetLength(), 15.0f, kTolerance);
             // Without a frequency the rod is rigid: equal limits hold its length, and no spring
             // acts.
             EXPECT_FLOAT_EQ(rod.GetMinLength(), rod.GetMaxLength());
             EXPECT_EQ(rod.GetStiffness(), 0.0f);
         }},
        {"spring",
         jointNode("LevelDistanceJoint", "spring", entry("frequency", "2") + entry("dampingRatio", "0.3")),
         [](b2Joint& joint) {
             auto& spring = static_cast<b2DistanceJoint&>(joint);
             EXPECT_NEAR(spring.GetLength(), 15.0f, kTolerance);
             EXPECT_GT(spring.GetStiffness(), 0.0f);
             EXPECT_GT(spring.GetDamping(), 0.0f);
             // A spring must be free to change its length, so its limits are opened wide. Box2D
             // doesn't go below b2_linearSlop for the minimum.
             EXPECT_LE(spring.GetMinLength(), b2_linearSlop);
             EXPECT_EQ(spring.GetMaxLength(), FLT_MAX);
         }},
        {"weld",
         jointNode("LevelWeldJoint", "weld", entry("frequency", "3") + entry("dampingRatio", "0.4")),
         [](b2Joint& joint) {
             auto& weld = static_cast<b2WeldJoint&>(joint);
             EXPECT_EQ(weld.GetType(), e_weldJoint);
             // A frequency makes the weld soft. Zero stiffness, as in the next row, tells Box2D to
             // hold the angle rigidly.
             EXPECT_GT(weld.GetStiffness(), 0.0f);
             EXPECT_GT(weld.GetDamping(), 0.0f);
         }},
        {"rigidWeld",
         jointNode("LevelWeldJoint", "rigidWeld", ""),
         [](b2Joint& joint) { EXPECT_EQ(static_cast<b2WeldJoint&>(joint).GetStiffness(), 0.0f); }},
    };
    std::string joints;
    for (const Row& row : rows) joints += row.node;
    // The gear couples two hinges made before it; listed before them, it is not made.
    joints = jointNode("LevelGearJoint", "earlyGear",
                       entry("jointAUUID", "hinge1-uuid") + entry("jointBUUID", "hinge2-uuid")) +
             joints + jointNode("LevelRevoluteJoint", "hinge1", "") + jointNode("LevelRevoluteJoint", "hinge2", "") +
             jointNode("LevelGearJoint", "gear",
                       entry("jointAUUID", "hinge1-uuid") + entry("jointBUUID", "hinge2-uuid") +
                           entry("gearRatio", "3"));
    LevelScene* scene = loadWorld(twoBoxes() + joints);
    ASSERT_NE(scene, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        b2Joint* joint = jointNamed(scene, row.name);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->GetBodyA(), bodyOf(scene, "a"));
        EXPECT_EQ(joint->GetBodyB(), bodyOf(scene, "b"));
        // The link must also lead from the joint back to its node, since Box2D hands out plain
        // joints, for instance when it reports one destroyed with its body.
        EXPECT_EQ(LevelJointsProtocol::ownerOfJoint(joint), jointNodeNamed(scene, row.name));
        row.check(*joint);
    }
    // The gear listed too early stays without a joint, and without a warning, as the empty log at
    // the end shows.
    EXPECT_EQ(jointNamed(scene, "earlyGear"), nullptr);
    auto* gear = static_cast<b2GearJoint*>(jointNamed(scene, "gear"));
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->GetType(), e_gearJoint);
    // The order of the two counts, because Box2D applies the ratio to the second joint's
    // coordinate.
    EXPECT_EQ(gear->GetJoint1(), jointNamed(scene, "hinge1"));
    EXPECT_EQ(gear->GetJoint2(), jointNamed(scene, "hinge2"));
    EXPECT_FLOAT_EQ(gear->GetRatio(), 3.0f);
    EXPECT_EQ(logged, "");
}

TEST_F(LevelJointNodeTest, InputsBox2dWouldAbortOnAreRefusedWithAWarning) {
    // Body types are numbered as in Box2D: 0 is static, 1 kinematic and 2 dynamic.
    const std::string staticBox =
        bodyNode("LevelNode", "ground", "{0.5,0.9}", "{32,32}", physics(entry("type", "0") + genericFixture()));
    // Joints that can be made are mixed with ones that can't. The hinge pinned to the ground is
    // allowed because box a is dynamic, yet a gear can't use it, as its second body is static. The
    // conveyor is kinematic and the ground static, so a spring between them has no mass to act on.
    LevelScene* scene = loadWorld(
        twoBoxes() + staticBox + jointNode("LevelPulleyJoint", "slack", entry("ratio", "0")) +
        jointNode("LevelDistanceJoint", "rod1", "") + jointNode("LevelDistanceJoint", "rod2", "") +
        jointNode("LevelGearJoint", "rodGear", entry("jointAUUID", "rod1-uuid") + entry("jointBUUID", "rod2-uuid")) +
        jointNode("LevelDistanceJoint", "loop", "", "a-uuid", "a-uuid") +
        jointNode("LevelRevoluteJoint", "pinned", "", "a-uuid", "ground-uuid") +
        jointNode("LevelRevoluteJoint", "hinge", "") +
        jointNode("LevelGearJoint", "pinnedGear",
                  entry("jointAUUID", "pinned-uuid") + entry("jointBUUID", "hinge-uuid")) +
        bodyNode("LevelNode", "conveyor", "{0.1,0.9}", "{32,32}", physics(entry("type", "1") + genericFixture())) +
        jointNode("LevelDistanceJoint", "still", entry("frequency", "4"), "conveyor-uuid", "ground-uuid"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(jointNamed(scene, "slack"), nullptr);
    EXPECT_EQ(jointNamed(scene, "rodGear"), nullptr);
    EXPECT_EQ(jointNamed(scene, "loop"), nullptr);
    EXPECT_EQ(jointNamed(scene, "pinnedGear"), nullptr);
    EXPECT_EQ(jointNamed(scene, "still"), nullptr);
    EXPECT_THAT(logged, HasSubstr("WARNING: Pulley joint slack has the ratio 0"));
    // A gear needs one angle or one sliding distance from each joint it couples, and a distance
    // joint offers neither.
    EXPECT_THAT(logged, HasSubstr("WARNING: Gear joint rodGear couples a joint that is neither revolute nor prismatic"));
    EXPECT_THAT(logged, HasSubstr("WARNING: Joint loop joins a body with itself; it joins nothing"));
    EXPECT_THAT(logged,
                HasSubstr("WARNING: Gear joint pinnedGear couples a joint whose second body is not dynamic"));
    EXPECT_THAT(logged, HasSubstr("WARNING: Joint still joins two bodies that are not dynamic; it joins nothing"));
    EXPECT_EQ(jointCount(scene), 4);  // the two rods and the two hinges
}

TEST_F(LevelJointNodeTest, AJointWithoutItsNodesWarnsForEachAndJoinsNothing) {
    // The node names neither of its bodies, so it warns once for each end. The log puts no line
    // break between messages, which is why the two run together.
    LevelScene* scene = loadWorld(twoBoxes() + nodeDict("LevelWeldJoint", entry("name", "loose")));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(logged, "WARNING: Joint loose is not connected to a nodeWARNING: Joint loose is not connected to a node");
    // A visit tries to connect again and must cope with ends that are still missing.
    visit(scene);
    EXPECT_EQ(jointCount(scene), 0);
}

// Anchors follow the node's scale, and a positive file y lies below the
// node's anchor point.
TEST_F(LevelJointNodeTest, AnchorsAreScaledWithTheirNodesAndFlippedIntoYUp) {
    LevelScene* scene = loadWorld(boxNode("a", "{0.25,0.5}", entry("scale", "{2,2}")) + boxNode("b", "{0.75,0.5}") +
                                  jointNode("LevelDistanceJoint", "rod",
                                            entry("relativePosA", "{10,5}") + entry("relativePosB", "{-4,3}")));
    ASSERT_NE(scene, nullptr);
    LevelJointsProtocol* rod = jointNodeNamed(scene, "rod");
    // {10,5} doubled by the scale is (20, 10), and the flip makes it (20, -10). Box b has no
    // scale, so {-4,3} just changes its sign in y.
    EXPECT_EQ(rod->getLocalAnchorA(), engine::Vec2(20, -10));
    EXPECT_EQ(rod->getLocalAnchorB(), engine::Vec2(-4, -3));
    auto* joint = static_cast<b2DistanceJoint*>(rod->getJoint());
    ASSERT_NE(joint, nullptr);
    // The node keeps its anchors in points relative to the joined node, while Box2D reports them
    // in metres in the world: (240 + 20) / 32 = 8.125.
    EXPECT_NEAR(joint->GetAnchorA().x, (240.0f + 20.0f) / 32.0f, kTolerance);
    EXPECT_NEAR(joint->GetAnchorA().y, (320.0f - 10.0f) / 32.0f, kTolerance);
    EXPECT_NEAR(joint->GetAnchorB().x, (720.0f - 4.0f) / 32.0f, kTolerance);
    EXPECT_NEAR(joint->GetAnchorB().y, (320.0f - 3.0f) / 32.0f, kTolerance);
}

// A node two levels below the joint's parent is found through the parent;
// one in another branch of the tree through the scene.
TEST_F(LevelJointNodeTest, NodesAreFoundBelowTheParentAndThenAnywhereInTheScene) {
    // The rod and the node that holds box a share the parent "group"; box b is in a branch listed
    // after it.
    const std::string group = nodeDict(
        "LevelNode", entry("name", "group"),
        nodeDict("LevelNode", entry("name", "inner"), boxNode("a", "{0.25,0.5}")) +
            jointNode("LevelDistanceJoint", "rod", ""));
    LevelScene* scene = loadWorld(group + nodeDict("LevelNode", entry("name", "elsewhere"), boxNode("b", "{0.75,0.5}")));
    ASSERT_NE(scene, nullptr);
    LevelJointsProtocol* rod = jointNodeNamed(scene, "rod");
    EXPECT_EQ(rod->getNodeA(), named(scene, "a"));
    EXPECT_EQ(rod->getNodeB(), named(scene, "b"));
    // The rod stands before box b in the file and is joined although this test makes no visit, so
    // the search for the bodies can't be over when the rod's own node has just been read.
    EXPECT_NE(rod->getJoint(), nullptr);
}

// Every kind, the rope too: a joint whose node is added later from code
// connects in the first frame after it exists.
TEST_F(LevelJointNodeTest, EveryKindRetriesInItsVisitUntilBothNodesExist) {
    for (const char* type : {"LevelDistanceJoint", "LevelRevoluteJoint", "LevelWeldJoint", "LevelRopeJoint"}) {
        SCOPED_TRACE(type);
        // The joint asks for c-uuid, which no node has yet. The length of 600 points is more than
        // the 480 between the boxes, so a rope of that length has slack.
        LevelScene* scene = loadWorld(boxNode("a", "{0.25,0.5}") +
                                      jointNode(type, "late", entry("length", "600"), "a-uuid", "c-uuid"));
        ASSERT_NE(scene, nullptr);
        // With one end missing, the visit must leave the joint unmade and the node ready for
        // another try.
        visit(scene);
        EXPECT_EQ(jointNamed(scene, "late"), nullptr);
        // Box c has the same physics keys as the fixture's boxes but is built from code, as a
        // child of the game world, after loading is over.
        LevelDictionary* c = LevelDictionary::createWithDocument(plist(
            entry("name", "c") + entry("uuid", "c-uuid") + entry("generalPosition", "{0.75,0.5}") +
            entry("size", "{32,32}") + physics(entry("type", "2") + entry("shape", "0") + genericFixture())));
        ASSERT_NE(LevelNode::nodeWithDictionary(c, gameWorld(scene)), nullptr);
        visit(scene);
        ASSERT_NE(jointNamed(scene, "late"), nullptr);
        EXPECT_EQ(jointNamed(scene, "late")->GetBodyB(), bodyOf(scene, "c"));
    }
}

TEST_F(LevelJointNodeTest, AJointNodeOutOfItsSceneStillRemovesItsJoint) {
    // The scene is held because draining the pool below could otherwise free it.
    engine::RefPtr<LevelScene> held = loadWorld(twoBoxes() + jointNode("LevelRevoluteJoint", "hinge", ""));
    LevelScene* scene = held.get();
    ASSERT_NE(scene, nullptr);
    engine::RefPtr<engine::Node> hinge = named(scene, "hinge");
    // Leaving the tree doesn't end the joint: the node keeps it for as long as it lives, and the
    // pointer here keeps the node alive.
    hinge->removeFromParent();
    EXPECT_EQ(jointCount(scene), 1);
    hinge = nullptr;
    // References to the node may still wait in the pool. Once they are gone the node is destroyed
    // and takes its joint out of the world.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(jointCount(scene), 0);
}

TEST_F(LevelJointNodeTest, RemovingABodyRemovesTheJointNodesOnIt) {
    LevelScene* scene = loadWorld(twoBoxes() + jointNode("LevelRevoluteJoint", "hinge", "") +
                                  jointNode("LevelWeldJoint", "weld", ""));
    ASSERT_NE(scene, nullptr);
    // Box2D destroys the joints on a body along with it, so joint nodes that stayed behind would
    // be left with nothing to drive.
    dynamic_cast<LevelPhysicsProtocol*>(named(scene, "a"))->removeBody();
    EXPECT_EQ(named(scene, "hinge"), nullptr);
    EXPECT_EQ(named(scene, "weld"), nullptr);
    EXPECT_EQ(jointCount(scene), 0);
}

// Removing a body through its node removes its joint nodes' joints at once,
// even of a node kept alive; a body destroyed straight through Box2D takes
// its joints along, and their nodes forget them.
TEST_F(LevelJointNodeTest, AJointGoneWithItsBodyIsNotDestroyedAgain) {
    for (bool throughBox2d : {false, true}) {
        SCOPED_TRACE(throughBox2d ? "through Box2D" : "through the node");
        engine::RefPtr<LevelScene> held = loadWorld(twoBoxes() + jointNode("LevelWeldJoint", "weld", "") +
                                                    jointNode("LevelRevoluteJoint", "hinge", ""));
        LevelScene* scene = held.get();
        ASSERT_NE(scene, nullptr);
        // Holding the weld's node lets the test read its joint pointer after the node has left the
        // tree. The test keeps no such reference to the hinge.
        engine::RefPtr<engine::Node> kept = named(scene, "weld");
        auto* b = dynamic_cast<LevelPhysicsProtocol*>(named(scene, "b"));
        if (throughBox2d) {
            // Box2D destroys the weld and the hinge together with the body. The node is told to
            // forget the body right afterwards, so that it doesn't destroy the same body again
            // later.
            gameWorld(scene)->getBox2dWorld()->DestroyBody(b->getBox2dBody());
            b->forgetBodyOfDestroyedWorld();
        } else {
            b->removeBody();
            // On this path the nodes leave the tree as well, not just their joints the world.
            EXPECT_EQ(kept->getParent(), nullptr);
            EXPECT_EQ(named(scene, "hinge"), nullptr);
        }
        // A pointer still set here would lead to a second DestroyJoint when the node is destroyed.
        EXPECT_EQ(dynamic_cast<LevelJointsProtocol*>(kept.get())->getJoint(), nullptr);
        EXPECT_EQ(jointNamed(scene, "hinge"), nullptr);
        EXPECT_EQ(jointCount(scene), 0);
        kept = nullptr;
        // Draining inside the loop lets released nodes run their destructors while the held scene
        // and its world still exist.
        engine::AutoreleasePool::current().drain();
    }
}

// A gear keeps pointers to the joints it couples, so it goes before either.
TEST_F(LevelJointNodeTest, RemovingACoupledJointRemovesTheGearFirst) {
    LevelScene* scene = loadWorld(
        twoBoxes() + jointNode("LevelRevoluteJoint", "hinge1", "") + jointNode("LevelPrismaticJoint", "slide", "") +
        jointNode("LevelGearJoint", "gear", entry("jointAUUID", "hinge1-uuid") + entry("jointBUUID", "slide-uuid")));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(jointNamed(scene, "gear"), nullptr);
    // Removing the slide alone would leave the gear pointing at a freed joint.
    dynamic_cast<LevelJointsProtocol*>(named(scene, "slide"))->removeJoint();
    EXPECT_EQ(jointNamed(scene, "gear"), nullptr);
    // Of three joints the slide and the gear are gone; the other coupled joint, hinge1, stays in
    // the world.
    EXPECT_EQ(jointCount(scene), 1);
}

TEST_F(LevelJointNodeTest, TearingDownALevelFreesEveryJointOnce) {
    const std::string world = nodeDict("LevelGameWorldNode", entry("name", "world"),
                                       twoBoxes() + jointNode("LevelRevoluteJoint", "hinge1", "") +
                                           jointNode("LevelRevoluteJoint", "hinge2", "") +
                                           jointNode("LevelGearJoint", "gear",
                                                     entry("jointAUUID", "hinge1-uuid") +
                                                         entry("jointBUUID", "hinge2-uuid") + entry("gearRatio", "1")));
    // The distance joint's node is a sibling of the world node and not its child, so it joins
    // bodies of a world it doesn't live under. The scene is held because the pool is drained
    // before it is released.
    engine::RefPtr<LevelScene> scene = loadLevel(
        "Levels/teardown.lvplist", levelDocument(world + jointNode("LevelDistanceJoint", "outside", "")));
    ASSERT_NE(scene, nullptr);
    // Two hinges, the gear and the joint outside the world node.
    EXPECT_EQ(jointCount(scene.get()), 4);
    // This hinge leaves the tree while the gear still couples it, and the pointer makes its node
    // outlive the scene. Its joint then ends with the world and not through its own node.
    engine::RefPtr<engine::Node> detached = named(scene.get(), "hinge2");
    detached->removeFromParent();
    engine::AutoreleasePool::current().drain();
    scene = nullptr;  // the sanitizers report a joint destroyed twice or read after its world
    // Destroying the world frees its joints, so a node that outlives it must have dropped its
    // pointer; otherwise its destructor would reach into freed memory.
    EXPECT_EQ(dynamic_cast<LevelJointsProtocol*>(detached.get())->getJoint(), nullptr);
}

} // namespace
} // namespace level::testing
