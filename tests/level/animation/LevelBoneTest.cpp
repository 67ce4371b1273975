/*
 * Checks that a skeleton loaded from level text keeps its sprites attached while its bones are
 * turned, moved or posed by key frames. The helpers write the text for bones, for a container of
 * sprites, and for connections that refer to sprites by name. A connection finds its sprite and
 * measures its offset at the first move, so tests that rely on it first set the root to its own
 * position. After that, a change to the root must reach the connected sprites, including those of
 * child bones.
 */
#include "level/LevelNodeTransform.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelBone.h"
#include "level/animation/LevelBoneNodes.h"
#include "tests/level/animation/SkeletonFixture.h"

#include <cmath>

namespace level::testing {
namespace {

using engine::Vec2;

std::string connection(const std::string& sprite, const std::string& keys = "") {
    return "<dict>" + entry("nodeName", sprite) + keys + "</dict>";
}

// The name serves as the uuid too, so bones within one level need different names.
std::string bone(const std::string& name, const std::string& position, const std::string& connections,
                 const std::string& keys = "", const std::string& children = "") {
    return nodeDict("LevelBone",
                    entry("name", name) + entry("uuid", name) + entry("generalPosition", position) +
                        arrayEntry("connections", connections) + keys,
                    children);
}

// A skeleton at the frame's centre: the root holds "arm" (16 points to its
// right) and its child bone "elbow" (32 to the right) holds "hand" (48 to
// the right, so 16 beyond the elbow); the sprites lie in the container.
std::string skeleton(const std::string& rootKeys = "", const std::string& elbowKeys = "") {
    // Positions are fractions of a 256-point frame: 0.0625 is 16, 0.125 is 32 and 0.1875 is 48.
    // Both sprites are children of the container, so "hand" follows "elbow" through its connection
    // and not as its child.
    const std::string skin =
        nodeDict("LevelBoneNodes", entry("name", "skin") + entry("generalPosition", "{0,0}"),
                 sprite("arm", "red.png", "{0.0625,0}") + sprite("hand", "blue.png", "{0.1875,0}"));
    // The deltas of 77 and {9,9} disagree with where the sprite lies, so a test can tell measured
    // offsets from those in the file. "nobody" matches no sprite and gives a connection without a
    // node.
    return bone("root", "{0.5,0.5}", connection("arm", entry("angleDelta", "77") + entry("positionDelta", "{9,9}")),
                rootKeys, bone("elbow", "{0.125,0}", connection("hand") + connection("nobody"), elbowKeys) + skin);
}

struct Placement {
    Vec2 position;
    float angle;
};

// A node's position and rotation are relative to its parent, so both are converted through it. The
// node must have a parent, which is dereferenced here.
Placement worldPlacement(const engine::Node& node) {
    return {node.getParent()->convertToWorldSpace(node.getPosition()),
            LevelNodeTransform::convertToWorldAngle(node.getParent(), node.getRotation())};
}

// The point turned clockwise about the centre.
Vec2 turnedClockwise(const Vec2& point, const Vec2& centre, float degrees) {
    // Negated because the formula below turns counter-clockwise for positive angles when y points
    // up. Turning (176, 128) about (128, 128) by 90 degrees has d = (48, 0) and gives (128, 80),
    // straight below the centre.
    const float r = -degrees * static_cast<float>(M_PI) / 180.0f;
    const Vec2 d = point - centre;
    return centre + Vec2(d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r));
}

class LevelBoneTest : public SkeletonFixture {};

TEST_F(LevelBoneTest, TheFactoryBuildsTheSkeletonWithItsKinds) {
    LevelScene* scene = loadLevel(skeleton(entry("maxAngle", "45") + entry("minAngle", "-45") + entry("rigid", "1")));
    ASSERT_NE(scene, nullptr);
    auto* root = named<LevelBone>(scene, "root");
    auto* elbow = named<LevelBone>(scene, "elbow");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(elbow, nullptr);
    EXPECT_TRUE(root->isBone());
    EXPECT_TRUE(root->isRoot());
    EXPECT_FALSE(elbow->isRoot());
    EXPECT_EQ(elbow->getRootBone(), root);
    // The container is a child of root, not of elbow, yet the child bone must report it as well.
    EXPECT_EQ(elbow->getRootBoneNodes(), named<LevelBoneNodes>(scene, "skin"));
    EXPECT_TRUE(named<LevelBoneNodes>(scene, "skin")->isBoneNodes());
    EXPECT_TRUE(root->getIsRigid());
    EXPECT_FLOAT_EQ(root->getMaxAngle(), 45.0f);
    EXPECT_FLOAT_EQ(root->getMinAngle(), -45.0f);
    // A connection whose sprite is missing stays in the list, in file order, so code that walks
    // the list must allow for a null node. It is no load error either: the printed text stays
    // empty.
    ASSERT_EQ(elbow->getConnections().size(), 2u);
    EXPECT_EQ(elbow->getConnections()[1]->getConnectedNode(), nullptr) << "no sprite of that name";
    EXPECT_EQ(printed, "");
}

TEST_F(LevelBoneTest, TurningTheRootBoneTurnsEverySpriteAboutItAndKeepsTheirOffsets) {
    LevelScene* scene = loadLevel(skeleton());
    ASSERT_NE(scene, nullptr);
    auto* root = named<LevelBone>(scene, "root");
    auto* arm = named<LevelSprite>(scene, "arm");
    auto* hand = named<LevelSprite>(scene, "hand");
    // The first move resolves the connections where the sprites lie.
    root->setPosition(root->getPosition());
    const Placement armBefore = worldPlacement(*arm), handBefore = worldPlacement(*hand);
    EXPECT_EQ(armBefore.position, Vec2(144, 128));
    EXPECT_EQ(handBefore.position, Vec2(176, 128));
    EXPECT_FLOAT_EQ(root->getConnections()[0]->angleDelta(), 0.0f) << "measured, not the file's 77";
    EXPECT_EQ(root->getConnections()[0]->positionDelta(), Vec2(16, 0)) << "measured, not the file's {9,9}";

    // Only the root is turned. "hand" hangs on the child bone and must still circle the root's
    // centre, so the turn has to be passed down through elbow.
    root->setRotation(30.0f);
    const Vec2 centre(128, 128);
    for (const auto& [sprite, before] : {std::pair{arm, armBefore}, std::pair{hand, handBefore}}) {
        const Placement after = worldPlacement(*sprite);
        const Vec2 expected = turnedClockwise(before.position, centre, 30.0f);
        EXPECT_NEAR(after.position.x, expected.x, 1e-3f) << sprite->getName();
        EXPECT_NEAR(after.position.y, expected.y, 1e-3f) << sprite->getName();
        EXPECT_NEAR(after.angle, before.angle + 30.0f, 1e-3f) << sprite->getName();
    }
    EXPECT_EQ(arm->getAnchorPoint(), Vec2(0.5f, 0.5f)) << "the anchor is put back";

    drawFrame(scene);
    saveFrame("skeleton_turned.png");
    // The turned centre is about (169.6, 104), cut by the casts to pixel (169, 104). The old
    // centre must be black again, which shows that the picture moved along with the reported
    // position.
    const Vec2 handCentre = turnedClockwise(Vec2(176, 128), centre, 30.0f);
    EXPECT_TRUE(engine::testing::colorNear(pixel(static_cast<int>(handCentre.x), static_cast<int>(handCentre.y)),
                                           kBlue));
    EXPECT_TRUE(engine::testing::colorNear(pixel(176, 128), engine::Color4B(0, 0, 0, 255)));
}

// Nor does its body stay in the world, solid, to be moved by the bone.
TEST_F(LevelBoneTest, ASpriteRemovedFromTheSkeletonIsNeverReachedFreed) {
    LevelScene* scene = loadLevel(skeleton());
    ASSERT_NE(scene, nullptr);
    auto* root = named<LevelBone>(scene, "root");
    // Keeps the scene, and the skeleton in it, alive while the pool is drained below.
    const engine::RefPtr<LevelScene> keptScene(scene);
    // Resolves the connections first; without a link from bone to sprite, the removal below would
    // not put one to the test.
    root->setPosition(root->getPosition());
    auto* hand = named<LevelSprite>(scene, "hand");
    hand->setContentSize(engine::Size(8, 16));
    hand->loadPhysicsFromValueMap(engine::ValueMap{{"type", engine::Value("2")}, {"shape", engine::Value("0")}}, scene);
    ASSERT_NE(hand->getBox2dBody(), nullptr);
    hand->removeFromParentAndCleanup(true);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(hand->getBox2dBody(), nullptr);
    // A count of 0 shows that the body was destroyed and not merely detached from the sprite.
    EXPECT_EQ(scene->getBox2dWorld()->GetBodyCount(), 0);
    // The turn still reaches the removed sprite, and without a parent its own rotation is its
    // world angle. Since hand is read after the drain, something other than its old parent has to
    // keep it alive.
    root->setRotation(90.0f);
    EXPECT_EQ(hand->getParent(), nullptr);
    EXPECT_NEAR(LevelNodeTransform::convertToWorldAngle(nullptr, hand->getRotation()), 90.0f, 1e-3f);
}

TEST_F(LevelBoneTest, RootBoneKeyFramesPoseTheBonesAndARigidBoneOnlyTurns) {
    // Frame 0 and frame 10 of a one-second pass: the root moves right by 20
    // file points, the elbow turns from 0 to 40 and would move to the left.
    auto bones = [](const std::string& rootPos, const std::string& elbowRot) {
        // The root's values stand under the reserved key "__rootBone__", those of other bones
        // under their names.
        return dictEntry("bonesInfo", dictEntry("__rootBone__", entry("pos", rootPos) + entry("rot", "0")) +
                                          dictEntry("elbow", entry("pos", "{-50,0}") + entry("rot", elbowRot)));
    };
    const std::string frames = "<dict>" + entry("frameIndex", "0") + bones("{0,0}", "0") + "</dict><dict>" +
                               entry("frameIndex", "10") + bones("{20,0}", "40") + "</dict>";
    const std::string animations =
        arrayEntry("animations", animationDict(TimelineKeys("walk", "10", 10, 0, false),
                                               {property("LevelRootBoneProperty", frames)}));
    for (const bool rigid : {true, false}) {
        // Loaded afresh for each case, because posing changes the bones. The animation belongs to
        // the root although it also poses elbow, and only elbow's rigid flag varies.
        LevelScene* scene = loadLevel(skeleton(animations, entry("rigid", rigid ? "1" : "0")));
        ASSERT_NE(scene, nullptr);
        auto* root = named<LevelBone>(scene, "root");
        auto* elbow = named<LevelBone>(scene, "elbow");
        const Vec2 elbowBefore = elbow->getPosition();

        // 0.5 s is frame 5, halfway between the key frames: x is 10 of 20 and the elbow's angle 20
        // of 40. File y counts down from the top, so 0 becomes 256.
        root->getAnimationWithName("walk")->updateTimeWithValue(0.5f);
        EXPECT_FLOAT_EQ(root->getRotation(), 0.0f);
        EXPECT_EQ(root->getPosition(), Vec2(10, 256)) << "a point of the design area, y turned up";
        EXPECT_FLOAT_EQ(elbow->getRotation(), 20.0f) << rigid;
        const Vec2 expected = rigid ? elbowBefore : Vec2(-50, 0);  // from the root's centre
        EXPECT_EQ(elbow->getPosition(), expected) << rigid;
    }
}

TEST_F(LevelBoneTest, ARootBonePropertyOnANonRootBoneDoesNothing) {
    // These values differ from the elbow's resting place and angle, so applying them to it would
    // show.
    const std::string frames = "<dict>" + entry("frameIndex", "0") +
                               dictEntry("bonesInfo", dictEntry("__rootBone__", entry("pos", "{5,5}") +
                                                                                     entry("rot", "90"))) +
                               "</dict>";
    const std::string animations = arrayEntry(
        "animations",
        animationDict(TimelineKeys("walk", "10", 10, 0, false), {property("LevelRootBoneProperty", frames)}));
    LevelScene* scene = loadLevel(skeleton("", animations));
    ASSERT_NE(scene, nullptr);
    auto* elbow = named<LevelBone>(scene, "elbow");
    const Vec2 before = elbow->getPosition();
    elbow->getAnimationWithName("walk")->updateTimeWithValue(0.5f);
    EXPECT_EQ(elbow->getPosition(), before);
    EXPECT_FLOAT_EQ(elbow->getRotation(), 0.0f);
}

} // namespace
} // namespace level::testing
