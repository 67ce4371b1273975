#include "level/LevelCreation.h"
#include "level/LevelDrawNode.h"
#include "level/physics/LevelRopeJointNode.h"
#include "tests/engine/render/GLTestFixture.h"
#include "tests/level/joints/JointLevelFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Clock.h"
#include "engine/time/TaskQueue.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cfloat>

namespace level::testing {
namespace {

using engine::Vec2;
using ::testing::HasSubstr;

// Counts the cut hook's calls.
class RopeScene : public LevelScene {
public:
    void didCutRopeJoint(LevelRopeJointNode* rope) override {
        ++cuts;
        lastCut = rope;
    }
    int cuts = 0;
    LevelRopeJointNode* lastCut = nullptr;
};

// A rope of 600 points between box a (240, 320) and box b (720, 320),
// 480 points apart, with further keys.
std::string rope(const std::string& keys) {
    return jointNode("LevelRopeJoint", "rope",
                     entry("length", "600") + entry("segments", "20") + entry("thickness", "8") +
                         entry("colorOverlay", "{{1,0.5},{0.25,1}}") +
                         entry("alpha", "255") + entry("uvRepetitions", "{1,4}") + keys);
}

const std::string kDrawn = entry("shouldDraw", "true") + entry("canBeCut", "true");
const std::string kFading = kDrawn + entry("removeAfterCut", "true") + entry("fadeOutDelay", "2");

class LevelRopeJointNodeTest : public JointLevelFixture {
protected:
    RopeScene* loadRope(const std::string& ropeNode) {
        writeFile("Levels/rope.lvplist", worldLevel(twoBoxes() + ropeNode));
        auto* scene = levelCreate<RopeScene>(&LevelScene::initWithContentOfFile, std::string("Levels/rope.lvplist"));
        EXPECT_NE(scene, nullptr) << printed;
        return scene;
    }
    static LevelRopeJointNode* ropeOf(LevelScene* scene) {
        return dynamic_cast<LevelRopeJointNode*>(named(scene, "rope"));
    }
    // A stroke across the rope's middle, well below the anchors' line.
    static void cutInTheMiddle(LevelScene* scene) { ropeOf(scene)->cutWithLineFromPointA(Vec2(480, 400), Vec2(480, 0)); }
};

TEST_F(LevelRopeJointNodeTest, LateLoadingJoinsTheBodiesWithAtMostTheRopesLength) {
    LevelScene* scene = loadRope(rope(kDrawn + entry("collideConnected", "true")));
    ASSERT_NE(scene, nullptr);
    auto* joint = static_cast<b2DistanceJoint*>(ropeOf(scene)->getJoint());
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetBodyA(), bodyOf(scene, "a"));
    EXPECT_EQ(joint->GetBodyB(), bodyOf(scene, "b"));
    EXPECT_LE(joint->GetMinLength(), b2_linearSlop);
    EXPECT_FLOAT_EQ(joint->GetMaxLength(), 600.0f / 32.0f);
    EXPECT_EQ(joint->GetStiffness(), 0.0f);
    EXPECT_TRUE(joint->GetCollideConnected());
    EXPECT_EQ(LevelJointsProtocol::ownerOfJoint(joint), ropeOf(scene));
}

TEST_F(LevelRopeJointNodeTest, SegmentCountsThatWouldNotEndAreReplacedWithAWarning) {
    const struct {
        const char* segments;
        int kept;
        const char* warning;
    } cases[] = {
        {"-5", LevelRopeJointNode::kDefaultSegments, "WARNING: Rope joint rope has -5 segments; it is drawn with 10"},
        {"2000000000", LevelRopeJointNode::kMaxSegments, "WARNING: Rope joint rope has 2000000000 segments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segments);
        logged.clear();
        const std::string node = jointNode("LevelRopeJoint", "rope",
                                           entry("length", "600") + entry("segments", c.segments) +
                                               entry("shouldDraw", "true") + entry("thickness", "8"));
        LevelScene* scene = loadRope(node);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(ropeOf(scene)->getSegments(), c.kept);
        EXPECT_THAT(logged, HasSubstr(c.warning));
        visit(scene);  // and the drawing ends
        EXPECT_GT(ropeOf(scene)->getWholeRopeDrawNode()->getVertexCount(), 0);
    }
}

TEST_F(LevelRopeJointNodeTest, TheWholeRopeIsOneStripInItsColour) {
    LevelScene* scene = loadRope(rope(kDrawn));
    ASSERT_NE(scene, nullptr);
    visit(scene);
    const LevelDrawNode* strip = ropeOf(scene)->getWholeRopeDrawNode();
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(strip->getVertexCount(), 6 * 19);
    EXPECT_EQ(strip->getVertexCount() % 6, 0);
    EXPECT_EQ(strip->getColors().front(), engine::Color4F(1, 0.5f, 0.25f, 1));
    // The texture runs along the rope: v from 0 to about 4 (the rope's
    // repetitions) at its far end.
    float furthest = 0.0f;
    for (const Vec2& uv : strip->getTexCoords()) furthest = std::max(furthest, uv.y);
    EXPECT_EQ(strip->getTexCoords().front().y, 0.0f);
    EXPECT_NEAR(furthest, 4.0f, 0.2f);
}

TEST_F(LevelRopeJointNodeTest, ACutAtTheFirstCrossingSplitsTheLengthInTwoAndTellsTheScene) {
    RopeScene* scene = loadRope(rope(kDrawn));
    ASSERT_NE(scene, nullptr);
    LevelRopeJointNode* node = ropeOf(scene);
    // A level stroke just below the anchors crosses the sagging rope twice:
    // near a, then near b.
    node->cutWithLineFromPointA(Vec2(0, 300), Vec2(960, 300));
    ASSERT_TRUE(node->isCut());
    EXPECT_EQ(scene->cuts, 1);
    EXPECT_EQ(scene->lastCut, node);
    EXPECT_EQ(node->getJoint(), nullptr);
    EXPECT_LT(node->getLengthA(), 100.0f);
    EXPECT_FLOAT_EQ(node->getLengthA() + node->getLengthB(), 600.0f);

    b2Body* freeA = node->getFreeBodyA();
    ASSERT_NE(freeA, nullptr);
    EXPECT_NEAR(freeA->GetPosition().x * 32.0f, 240.0f + 20.0f, 20.0f);
    EXPECT_TRUE(freeA->GetFixtureList()->IsSensor());
    EXPECT_FLOAT_EQ(freeA->GetFixtureList()->GetShape()->m_radius, 4.0f / 32.0f);
    EXPECT_TRUE(node->getFreeBodyB()->GetFixtureList()->IsSensor());
    auto* halfA = static_cast<b2DistanceJoint*>(node->getCutJointA());
    auto* halfB = static_cast<b2DistanceJoint*>(node->getCutJointB());
    auto* connector = static_cast<b2DistanceJoint*>(node->getConnectorJoint());
    EXPECT_EQ(halfA->GetBodyA(), bodyOf(scene, "a"));
    EXPECT_EQ(halfA->GetBodyB(), freeA);
    EXPECT_FLOAT_EQ(halfA->GetMaxLength(), node->getLengthA() / 32.0f);
    EXPECT_EQ(halfB->GetBodyA(), node->getFreeBodyB());
    EXPECT_EQ(halfB->GetBodyB(), bodyOf(scene, "b"));
    EXPECT_FLOAT_EQ(halfB->GetMaxLength(), node->getLengthB() / 32.0f);
    EXPECT_FLOAT_EQ(connector->GetMaxLength(), FLT_MAX / 32.0f);
    for (b2Joint* joint : {node->getCutJointA(), node->getCutJointB(), node->getConnectorJoint()})
        EXPECT_EQ(LevelJointsProtocol::ownerOfJoint(joint), node);
    EXPECT_EQ(jointCount(scene), 3);
    EXPECT_EQ(bodyCount(scene), 4);

    // The halves take the whole rope's place.
    EXPECT_EQ(node->getWholeRopeDrawNode(), nullptr);
    ASSERT_NE(node->getDrawNodeA(), nullptr);
    ASSERT_NE(node->getDrawNodeB(), nullptr);
    visit(scene);
    EXPECT_GT(node->getDrawNodeA()->getVertexCount(), 0);
    EXPECT_GT(node->getDrawNodeB()->getVertexCount(), 0);

    // Cut once: a second stroke across the halves does nothing.
    cutInTheMiddle(scene);
    node->cutWithLineFromPointA(Vec2(250, 400), Vec2(250, 0));
    EXPECT_EQ(scene->cuts, 1);
    EXPECT_EQ(jointCount(scene), 3);
}

// Strokes straight down anywhere along the rope: the crossing lies on the
// stroke's own x, which rounding must not push off it.
TEST_F(LevelRopeJointNodeTest, VerticalStrokesCutTheRope) {
    for (float x = 250.5f; x < 720.0f; x += 23.3f) {
        SCOPED_TRACE(x);
        RopeScene* scene = loadRope(rope(kDrawn));
        ASSERT_NE(scene, nullptr);
        ropeOf(scene)->cutWithLineFromPointA(Vec2(x, 640), Vec2(x, 0));
        EXPECT_EQ(scene->cuts, 1);
    }
}

TEST_F(LevelRopeJointNodeTest, AStrokeOfTheScenesTouchesCutsTheRopesThatCanBeCut) {
    for (const char* canBeCut : {"true", "false"}) {
        SCOPED_TRACE(canBeCut);
        RopeScene* scene = loadRope(rope(entry("canBeCut", canBeCut)));
        ASSERT_NE(scene, nullptr);
        engine::Touch* touch = engine::Touch::create();
        touch->setTouchInfo(0, 480, 400);
        scene->onTouchesBegan({touch}, nullptr);
        touch->setTouchInfo(0, 480, 0);
        scene->onTouchesEnded({touch}, nullptr);
        EXPECT_EQ(scene->cuts, std::string(canBeCut) == "true" ? 1 : 0);
    }
}

// A rope node with a size of its own (anchored at its centre, placed
// mid-screen) still draws and cuts between the anchors.
TEST_F(LevelRopeJointNodeTest, ASizedRopeNodeDrawsAndCutsBetweenItsAnchors) {
    RopeScene* scene = loadRope(rope(kDrawn + entry("size", "{200,100}") + entry("anchor", "{0.5,0.5}") +
                                     entry("generalPosition", "{0.3,0.2}")));
    ASSERT_NE(scene, nullptr);
    LevelRopeJointNode* node = ropeOf(scene);
    visit(scene);
    const LevelDrawNode* strip = node->getWholeRopeDrawNode();
    float left = 1e9f, right = -1e9f;
    for (const Vec2& v : strip->getVertices()) {
        const Vec2 world = strip->convertToWorldSpace(v);
        left = std::min(left, world.x);
        right = std::max(right, world.x);
    }
    EXPECT_NEAR(left, 240.0f, 5.0f);
    EXPECT_NEAR(right, 720.0f, 5.0f);
    node->cutWithLineFromPointA(Vec2(480, 640), Vec2(480, 0));
    EXPECT_EQ(scene->cuts, 1);
    EXPECT_NEAR(node->getFreeBodyA()->GetPosition().x * 32.0f, 480.0f, 0.5f);
}

// The camera moves and zooms the game world node under the scene: a stroke
// across the rope where it is seen cuts it there, the loose ends start at
// the cut in the bodies' space, and the halves are drawn out to them.
TEST_F(LevelRopeJointNodeTest, AMovedOrZoomedWorldIsCutWhereTheStrokeCrossesTheRope) {
    const struct {
        Vec2 worldPosition;
        float worldScale;
    } cases[] = {{{0, 0}, 1.0f}, {{-244, 0}, 1.0f}, {{100, 50}, 0.5f}, {{-300, -200}, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.worldPosition.x << "," << c.worldPosition.y << " x" << c.worldScale);
        RopeScene* scene = loadRope(rope(kDrawn));
        ASSERT_NE(scene, nullptr);
        gameWorld(scene)->setPosition(c.worldPosition);
        gameWorld(scene)->setScale(c.worldScale);
        visit(scene);
        // Straight down through the rope's middle as the screen shows it.
        const auto onScreen = [&](float x, float y) { return c.worldPosition + Vec2(x, y) * c.worldScale; };
        LevelRopeJointNode* node = ropeOf(scene);
        node->cutWithLineFromPointA(onScreen(480, 400), onScreen(480, -200));
        ASSERT_EQ(scene->cuts, 1);
        for (const b2Body* end : {node->getFreeBodyA(), node->getFreeBodyB()}) {
            EXPECT_NEAR(end->GetPosition().x * 32.0f, 480.0f, 0.5f);
            EXPECT_LT(end->GetPosition().y * 32.0f, 320.0f) << "on the sagging rope, below its anchors";
        }
        visit(scene);
        const auto screenSpan = [](const LevelDrawNode* strip) {
            float left = 1e9f, right = -1e9f;
            for (const Vec2& v : strip->getVertices()) {
                const float x = strip->convertToWorldSpace(v).x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            return std::make_pair(left, right);
        };
        const float thickness = 8.0f * c.worldScale;
        EXPECT_NEAR(screenSpan(node->getDrawNodeA()).first, onScreen(240, 0).x, thickness);
        EXPECT_NEAR(screenSpan(node->getDrawNodeA()).second, onScreen(480, 0).x, thickness);
        EXPECT_NEAR(screenSpan(node->getDrawNodeB()).first, onScreen(480, 0).x, thickness);
        EXPECT_NEAR(screenSpan(node->getDrawNodeB()).second, onScreen(720, 0).x, thickness);
    }
}

// A decorative rope between two pegs that never move: no Box2D joint holds
// them (it would hold nothing), yet the rope draws, is cut like any other,
// and its halves hang from the pegs.
TEST_F(LevelRopeJointNodeTest, ARopeBetweenTwoFixedBodiesIsDrawnAndCut) {
    for (const char* typeB : {"0", "1"}) {
        SCOPED_TRACE(typeB);
        logged.clear();
        const auto peg = [](const std::string& name, const std::string& position, const std::string& type) {
            return bodyNode("LevelNode", name, position, "{32,32}",
                            physics(entry("type", type) + entry("shape", "0") + genericFixture()));
        };
        writeFile("Levels/pegs.lvplist", worldLevel(peg("a", "{0.25,0.5}", "0") + peg("b", "{0.75,0.5}", typeB) +
                                                    rope(kDrawn), gravity(0, -1, 10)));
        auto* scene = levelCreate<RopeScene>(&LevelScene::initWithContentOfFile, std::string("Levels/pegs.lvplist"));
        ASSERT_NE(scene, nullptr) << printed;
        LevelRopeJointNode* node = ropeOf(scene);
        EXPECT_EQ(node->getJoint(), nullptr);
        EXPECT_EQ(logged, "") << "nothing is wrong with such a rope";
        visit(scene);
        EXPECT_GT(node->getWholeRopeDrawNode()->getVertexCount(), 0);

        cutInTheMiddle(scene);
        ASSERT_EQ(scene->cuts, 1);
        ASSERT_TRUE(node->isCut());
        EXPECT_EQ(node->getCutJointA()->GetBodyA(), bodyOf(scene, "a"));
        EXPECT_EQ(node->getCutJointB()->GetBodyB(), bodyOf(scene, "b"));
        EXPECT_EQ(node->getConnectorJoint(), nullptr) << "nothing for it to hold";
        EXPECT_FLOAT_EQ(node->getLengthA() + node->getLengthB(), 600.0f);
        const float cutHeight = node->getFreeBodyA()->GetPosition().y;
        for (int frame = 0; frame < 60; ++frame) gameWorld(scene)->step(1.0f / 60.0f);
        visit(scene);
        for (const b2Body* end : {node->getFreeBodyA(), node->getFreeBodyB()}) {
            EXPECT_TRUE(end->GetPosition().IsValid());
            EXPECT_LT(end->GetPosition().y, cutHeight) << "the loose ends swing down";
        }
        EXPECT_GT(node->getDrawNodeA()->getVertexCount(), 0);
        EXPECT_GT(node->getDrawNodeB()->getVertexCount(), 0);
    }
}

// "fadeOutDelay" 2 with "alpha" 255: one second after the first frame after
// the cut the halves are at half alpha; after two the node leaves its
// parent at the end of that frame, and takes its bodies and joints along.
TEST_F(LevelRopeJointNodeTest, CutHalvesFadeOutAndTheNodeIsRemovedAfterTheFrame) {
    engine::ManualClock clock(1000.0);
    clock.install();
    engine::RefPtr<LevelScene> held = loadRope(rope(kFading));
    LevelScene* scene = held.get();
    ASSERT_NE(scene, nullptr);
    LevelRopeJointNode* node = ropeOf(scene);
    cutInTheMiddle(scene);
    visit(scene);
    EXPECT_FLOAT_EQ(node->getAlpha(), 1.0f);
    clock.advance(1.0);
    visit(scene);
    EXPECT_FLOAT_EQ(node->getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(node->getDrawNodeA()->getColors().front().a, 0.5f);
    EXPECT_FLOAT_EQ(node->getDrawNodeB()->getColors().front().a, 0.5f);
    clock.advance(1.0);
    visit(scene);
    EXPECT_EQ(named(scene, "rope"), node);  // not while the scene is being visited
    engine::TaskQueue::engineThread().runPending();
    EXPECT_EQ(named(scene, "rope"), nullptr);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(jointCount(scene), 0);
    EXPECT_EQ(bodyCount(scene), 2);
}

TEST_F(LevelRopeJointNodeTest, WithoutDrawingARopeIsStillJoinedAndCutButNeverFadesOrLeaves) {
    engine::ManualClock clock(1000.0);
    clock.install();
    LevelScene* scene = loadRope(rope(entry("canBeCut", "true") + entry("removeAfterCut", "true") + entry("fadeOutDelay", "1")));
    ASSERT_NE(scene, nullptr);
    LevelRopeJointNode* node = ropeOf(scene);
    EXPECT_EQ(node->getWholeRopeDrawNode(), nullptr);
    ASSERT_NE(node->getJoint(), nullptr);
    cutInTheMiddle(scene);
    EXPECT_TRUE(node->isCut());
    EXPECT_EQ(node->getDrawNodeA(), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        clock.advance(1.0);
        visit(scene);
    }
    engine::TaskQueue::engineThread().runPending();
    EXPECT_EQ(named(scene, "rope"), node);
    EXPECT_TRUE(node->getChildren().empty());
}

// Removing one end's body after a cut, through the node (which removes the
// rope first) or straight through Box2D (which destroys cut joint A and the
// connector with the body, and tells the rope): whether the rope is kept
// alive or not, nothing is destroyed twice.
TEST_F(LevelRopeJointNodeTest, RemovingAnEndsBodyAfterACutDestroysNothingTwice) {
    for (bool throughBox2d : {false, true}) {
        for (bool keepRope : {true, false}) {
            SCOPED_TRACE(std::string(throughBox2d ? "through Box2D" : "through the node") +
                         (keepRope ? ", rope kept" : ""));
            engine::RefPtr<LevelScene> held = loadRope(rope(kDrawn));
            LevelScene* scene = held.get();
            ASSERT_NE(scene, nullptr);
            engine::RefPtr<LevelRopeJointNode> kept;
            if (keepRope) kept = ropeOf(scene);
            cutInTheMiddle(scene);
            auto* a = dynamic_cast<LevelPhysicsProtocol*>(named(scene, "a"));
            if (throughBox2d) {
                gameWorld(scene)->getBox2dWorld()->DestroyBody(a->getBox2dBody());
                a->forgetBodyOfDestroyedWorld();
            } else {
                a->removeBody();
                EXPECT_EQ(named(scene, "rope"), nullptr);
            }
            if (kept) {
                EXPECT_EQ(kept->getCutJointA(), nullptr);
                EXPECT_EQ(kept->getConnectorJoint(), nullptr);
                EXPECT_EQ(kept->getCutJointB() != nullptr, throughBox2d);
            }
            // Box2D alone leaves the rope in the tree, with its other half.
            if (throughBox2d) named(scene, "rope")->removeFromParent();
            kept = nullptr;
            engine::AutoreleasePool::current().drain();
            EXPECT_EQ(jointCount(scene), 0);
            EXPECT_EQ(bodyCount(scene), 1);
        }
    }
}

// A cut rope, a cut rope detached from the tree, and an uncut one all go
// with the level; the sanitizers report any joint or body freed twice.
TEST_F(LevelRopeJointNodeTest, TearingDownALevelAfterCutsAndRemovalsIsClean) {
    engine::RefPtr<LevelRopeJointNode> detached;
    {
        const std::string second = jointNode("LevelRopeJoint", "second", entry("length", "700") +
                                                                             entry("segments", "10") +
                                                                             entry("shouldDraw", "true"));
        const std::string third = jointNode("LevelRopeJoint", "third", entry("length", "800"));
        engine::RefPtr<RopeScene> scene = loadRope(rope(kDrawn) + second + third);
        ASSERT_NE(scene, nullptr);
        cutInTheMiddle(scene.get());
        detached = dynamic_cast<LevelRopeJointNode*>(named(scene.get(), "second"));
        detached->cutWithLineFromPointA(Vec2(400, 400), Vec2(400, 0));
        ASSERT_TRUE(detached->isCut());
        detached->removeFromParent();
        engine::AutoreleasePool::current().drain();
    }
    EXPECT_EQ(detached->getFreeBodyA(), nullptr);
    EXPECT_EQ(detached->getCutJointB(), nullptr);
}

// The editor's path form; a folder that ends in "res-hd" has nothing after it.
TEST_F(LevelRopeJointNodeTest, TheTextureComesFromTheImagePathAfterResHd) {
    std::filesystem::create_directories("Ropes");
    engine::testing::writeSolidPng("Ropes/rope.png", 4, 4, engine::Color4B(200, 100, 50, 255));
    const struct {
        const char* path;
        bool textured;
    } cases[] = {
        {"/Users/editor/project/res-hd/Ropes/rope.png", true},
        {"/Users/editor/project/res-hd", false},
        {"/Users/editor/project/res-hd/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LevelScene* scene = loadRope(rope(kDrawn + entry("useTexture", "true") +
                                          entry("relativeImagePath", c.path)));
        ASSERT_NE(scene, nullptr);
        engine::Texture2D* texture = ropeOf(scene)->getWholeRopeDrawNode()->getTexture();
        EXPECT_EQ(texture != nullptr, c.textured);
        if (texture) {
            EXPECT_EQ(texture->getTexParameters().wrapS, static_cast<uint32_t>(GL_REPEAT));
            EXPECT_EQ(texture->getTexParameters().minFilter, static_cast<uint32_t>(GL_NEAREST));
        }
        visit(scene);
    }
}

} // namespace
} // namespace level::testing
