/*
 * Loads small levels, adds cameras to them and checks where the game world ends up, since a camera
 * shows its work by moving and scaling that world. Changes to the target or the clock take effect
 * at the next visit, so tests set the state, visit, then compare. At scale 1 a centred point p
 * puts the world at (480, 320) - p; the target at (1000, 300) thus gives (-520, 20), a pair that
 * returns throughout. Later tests cover timed looks and how a camera lets go of its followed node.
 */
#include "level/LevelCamera.h"

#include "engine/events/EventMouse.h"
#include "tests/level/camera/CameraLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using level::testing::CameraLevelFixture;
using level::testing::entry;
using level::testing::nodeDict;

// The playfield of the worked example: origin (0, 640), size (2000, -640).
const std::string kWideWorld = "{{0,0},{2.0833333,1}}";
// Most cases need both keys: a camera that is not active leaves the world alone even when it
// follows a node.
const std::string kFollowTarget = entry("activeCamera", "true") + entry("followedNodeUUID", "T");

// Compares each axis on its own with a tolerance of a thousandth of a point, as the positions come
// from float arithmetic.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// Adds nothing to the fixture; it only gives these tests their own suite name.
class LevelCameraTest : public CameraLevelFixture {};

struct FollowCase {
    const char* name;
    std::string gameWorld;
    bool restrict;
    engine::Vec2 worldPosition;
};

// The world is 2.0833333 x 960 = 2000 wide, so x may go from 960 - 2000 = -1040 to 0 and -520
// passes unchanged. Its height equals the view's, which leaves y no room: the 20 that centring
// asks for becomes 0.
TEST_F(LevelCameraTest, FollowedNodeIsCentredInsideTheGameWorld) {
    const std::vector<FollowCase> cases = {
        // x stays within [-1040, 0]; y is pinned to 0 by the world's height.
        {"restricted", kWideWorld, true, {-520, 0}},
        {"unrestricted", kWideWorld, false, {-520, 20}},
        // A world narrower than the view: x ends at -R.x whatever follows.
        {"narrow world", "{{0.25,0},{0.5,1}}", true, {-240, 0}},
        {"no game world rectangle", "", true, {-520, 20}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a fresh level; the fixture then holds the new scene in place of the
        // last, so pointers from an earlier round must not be kept.
        loadLevel(c.gameWorld);
        addCamera(kFollowTarget + entry("restrictToGameWorld", c.restrict ? "true" : "false"));
        target->setPosition(engine::Vec2(1000, 300));
        visit();
        expectNear(world_->getPosition(), c.worldPosition);
    }
}

// Calls the transform directly, without a visit. Only x is locked: the 7 passed in survives in the
// result, while the 9 is replaced by the centring of the followed node.
TEST_F(LevelCameraTest, LockedAxisKeepsThePositionPassedInPlusTheOffset) {
    loadLevel();
    LevelCamera* camera = addCamera(kFollowTarget + entry("offset", "{0.1,0.05}") + entry("lockX", "true"));
    target->setPosition(engine::Vec2(1000, 300));
    // x: 7 + 0.1 x 960; y: 320 - 300 + 0.05 x 640.
    expectNear(camera->transformToRestrictivePosition(engine::Vec2(7, 9)), engine::Vec2(103, 52));
}

struct LookAheadCase {
    const char* name;
    bool smooth;
    std::vector<engine::Vec2> path;  // the followed node's positions, one per frame
    engine::Vec2 onScreen;           // where the node ends up in the view
};

// The first case ends at (480 + 240, 320 - 160) = (720, 160). After the reversal four moves of 10
// carry x to 720 - 40 = 680, or to 700 at half speed. The long path moves 600 in all, more than
// the 480 between the two edges, so x stops at 480 - 240 = 240.
TEST_F(LevelCameraTest, LookAheadDriftsTowardsTheMovementInsideTheImportantArea) {
    // Important area half the view: the look-ahead spans +-240 on x and +-160 on y.
    std::vector<engine::Vec2> leftThenRight = {{1000, 300}, {990, 300}, {1000, 300}};
    for (int i = 1; i <= 4; ++i) leftThenRight.push_back({1000.0f + 10.0f * i, 300});
    std::vector<engine::Vec2> farRight = leftThenRight;
    for (int i = 5; i <= 60; ++i) farRight.push_back({1000.0f + 10.0f * i, 300});
    const std::vector<LookAheadCase> cases = {
        // The look-ahead starts as if moving left, leaving room on the left.
        {"first position", false, {{1000, 300}}, {720, 160}},
        {"first movement changes nothing", false, {{1000, 300}, {1010, 300}, {1020, 300}}, {720, 160}},
        // The reversal starts the drift; four moves of 10 follow it.
        {"drifting after a reversal", false, leftThenRight, {680, 160}},
        {"smooth drift at half speed", true, leftThenRight, {700, 160}},
        {"drift stops at the far edge", false, farRight, {240, 160}},
        // Rising (y up) after a stop on y: the look-ahead moves to +160.
        {"y reverses", false, {{1000, 300}, {1010, 300}, {1010, 290}, {1010, 300}, {1010, 310}}, {720, 160}},
    };
    for (const LookAheadCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel();
        addCamera(kFollowTarget + entry("offset", "{0,0}") + entry("importantArea", "{0.5,0.5}") +
                  entry("smoothMovement", c.smooth ? "true" : "false"));
        // One visit for each position, because the camera reads the direction from the change
        // between frames; setting only the last position would show it no movement.
        for (const engine::Vec2& position : c.path) {
            target->setPosition(position);
            visit();
        }
        // Adding the two positions gives the place in the view only because the world's scale is 1
        // here.
        expectNear(world_->getPosition() + target->getPosition(), c.onScreen);
    }
}

TEST_F(LevelCameraTest, MinimumZoomFillsTheViewWithTheGameWorld) {
    struct Case {
        const char* name;
        std::string gameWorld;
        bool restrict;
        float minZoom;
    };
    const std::vector<Case> cases = {
        {"wider than the view", kWideWorld, true, 1.0f},
        {"unrestricted", kWideWorld, false, 0.1f},
        {"twice the view", "{{0,0},{2,2}}", true, 0.5f},
        {"inside the view", "{{0,0},{0.5,0.5}}", true, 0.1f},
        // A flat world sets no bound on its flat side instead of dividing by zero.
        {"flat world", "{{0,0},{2.0833333,0}}", true, 0.48f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel(c.gameWorld);
        LevelCamera* camera =
            addCamera(entry("activeCamera", "true") + entry("restrictToGameWorld", c.restrict ? "true" : "false"));
        EXPECT_NEAR(camera->getMinZoom(), c.minZoom, 1e-5);
    }
}

// Without an offset key the zoom value has no effect, so the cases vary both keys. 1e39 is above
// the largest float, about 3.4e38, and leaves the scale at 1 instead of making it infinite.
TEST_F(LevelCameraTest, ZoomValueIsReadWithTheOffsetAndDefaultsToOne) {
    struct Case {
        const char* name;
        std::string keys;
        float scale;
    };
    const std::vector<Case> cases = {
        {"zoom value", entry("offset", "{0,0}") + entry("zoomValue", "2"), 2.0f},
        {"offset without its zoom value", entry("offset", "{0,0}"), 1.0f},
        {"zoom value without an offset is not read", entry("zoomValue", "2"), 1.0f},
        {"zoom value beyond a float", entry("offset", "{0,0}") + entry("zoomValue", "1e39"), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel();
        addCamera(entry("activeCamera", "true") + c.keys);
        EXPECT_FLOAT_EQ(world_->getScale(), c.scale);
    }
}

TEST_F(LevelCameraTest, OffsetBeyondAFloatLeavesTheWorldInPlace) {
    loadLevel();
    addCamera(kFollowTarget + entry("offset", "{1e39,0}"));
    target->setPosition(engine::Vec2(1000, 300));
    // Set after the camera was added, so that (5, 6) can only survive if the visit itself leaves
    // the position alone.
    world_->setPosition(engine::Vec2(5, 6));
    visit();
    expectNear(world_->getPosition(), engine::Vec2(5, 6));
}

// The goal is limited to the minimum before the zoom runs, not while it runs: from 1 to 0.1 the
// halfway value is 0.55, whereas heading for 0.05 would give 0.525. The relative zoom adds to the
// current scale, 1 + 0.5 = 1.5.
TEST_F(LevelCameraTest, TimedZoomRunsOverMillisecondsDownToTheMinimum) {
    struct Case {
        const char* name;
        bool to;  // zoomToValue, else zoomByValue
        float value;
        float duration;
        double elapsedSeconds;
        float scale;
        bool zooming;
    };
    const std::vector<Case> cases = {
        {"to below the minimum, started", true, 0.05f, 1000, 0.0, 1.0f, true},
        {"to below the minimum, halfway", true, 0.05f, 1000, 0.5, 0.55f, true},
        {"to below the minimum, done", true, 0.05f, 1000, 1.0, 0.1f, false},
        // The durations are milliseconds whatever the names say.
        {"by 0.5 in \"2 seconds\", after 2 ms", false, 0.5f, 2, 0.002, 1.5f, false},
        {"zero duration", false, -0.5f, 0, 0.0, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel();
        LevelCamera* camera = addCamera(entry("activeCamera", "true"));
        if (c.to) {
            camera->zoomToValueInSeconds(c.value, c.duration);
        } else {
            camera->zoomByValueInSeconds(c.value, c.duration);
        }
        // The clock moves before the visit because the visit is what brings the zoom up to the
        // current time.
        clock.advance(c.elapsedSeconds);
        visit();
        EXPECT_NEAR(camera->getZoomValue(), c.scale, 1e-4);
        // Cases still under way stop here. The finished ones get another second, in which a zoom
        // that had not ended would change the scale again.
        if (c.zooming) continue;
        clock.advance(1.0);
        visit();
        EXPECT_NEAR(camera->getZoomValue(), c.scale, 1e-4) << "the zoom has ended";
    }
}

TEST_F(LevelCameraTest, InactiveCameraNeitherZoomsNorMovesTheWorld) {
    loadLevel(kWideWorld);
    LevelCamera* camera = addCamera(entry("followedNodeUUID", "T") + entry("restrictToGameWorld", "true"));
    world_->setPosition(engine::Vec2(5, 6));
    // A duration of zero would take effect by the next visit on an active camera, so an unchanged
    // scale shows that being inactive is what holds it back.
    camera->zoomToValueInSeconds(3, 0);
    target->setPosition(engine::Vec2(1000, 300));
    visit();
    EXPECT_FLOAT_EQ(world_->getScale(), 1.0f);
    expectNear(world_->getPosition(), engine::Vec2(5, 6));
}

// 0.15 - 0.2 would be negative, so the scale stops at 0.1. The world point under the pinch is
// taken before the zoom and must map back to the same view point afterwards, which means the
// world's position has to change along with its scale.
TEST_F(LevelCameraTest, PinchStopsAtTheMinimumAndKeepsThePointUnderTheCentre) {
    loadLevel();
    LevelCamera* camera = addCamera(entry("activeCamera", "true") + entry("offset", "{0,0}") +
                                    entry("zoomValue", "0.15") + entry("zoomOnPinchOrScroll", "true"));
    const engine::Vec2 center(300, 200);
    const engine::Vec2 under = world_->convertToNodeSpaceAR(center);
    camera->pinchZoomWithScaleDeltaAndCenter(-0.2f, center);
    EXPECT_FLOAT_EQ(world_->getScale(), 0.1f);
    expectNear(world_->convertToWorldSpaceAR(under), center);
}

// Both cameras accept pinches, so only the active flag tells them apart. One step each is
// expected: 1 + 0.2 = 1.2 for the pinch, then 1.2 x 1.025 = 1.23 for the scroll.
TEST_F(LevelCameraTest, ScenePinchAndScrollZoomOnlyTheActivePinchCamera) {
    loadLevel();
    const std::string pinch = entry("offset", "{0,0}") + entry("zoomOnPinchOrScroll", "true");
    LevelCamera* idle = addCamera(pinch);
    addCamera(entry("activeCamera", "true") + pinch);
    // Any widening pinch adds 0.2.
    scene->didPinchAtLocation(engine::Vec2(480, 320), 3.0f, false);
    EXPECT_NEAR(world_->getScale(), 1.2f, 1e-5);
    // One scroll up adds 2.5 % of the scale.
    engine::EventMouse scroll(engine::EventMouse::MouseEventType::SCROLL);
    scroll.setScrollData(0, 1);
    scene->onMouseScroll(&scroll);
    EXPECT_NEAR(world_->getScale(), 1.23f, 1e-5);
    EXPECT_FALSE(idle->isActive());
}

// The three cameras differ in how they come to be: one is loaded from the level below a plain
// node, one is built active, one is activated by a call. The nested one shows that the search for
// other cameras goes deeper than the scene's direct children.
TEST_F(LevelCameraTest, ActivatingOneCameraDeactivatesEveryOther) {
    loadLevel("", nodeDict("LevelNode", entry("name", "holder"), nodeDict("LevelCamera", entry("activeCamera", "true"))));
    // Read before the other cameras are added, while the loaded one is the only entry in the list.
    LevelCamera* nested = static_cast<LevelCamera*>(scene->getChildrenOfType<LevelCamera>()->objectAtIndex(0));
    LevelCamera* second = addCamera(entry("activeCamera", "true"));
    LevelCamera* third = addCamera("");
    third->setActive(true);
    EXPECT_FALSE(nested->isActive());
    EXPECT_FALSE(second->isActive());
    EXPECT_TRUE(third->isActive());
}

TEST_F(LevelCameraTest, LookAtMovesToThePointOverTimeAndBack) {
    loadLevel();
    LevelCamera* camera = addCamera(entry("activeCamera", "true"));
    visit();
    const engine::Vec2 rest = world_->getPosition();
    expectNear(rest, engine::Vec2(480, 320));  // the camera starts at the view's centre
    // The 100 is milliseconds, like the zoom durations, so each clock step of 0.05 s covers half
    // of the way. The midpoint between (480, 320) and (-520, 20) is (-20, 170).
    camera->lookAtPositionInSeconds(engine::Vec2(1000, 300), 100);
    struct Step {
        double elapsedSeconds;
        engine::Vec2 worldPosition;
    };
    // From the view's centre (0, 0) of the world to (1000, 300), centred.
    const auto steps = [&](const std::vector<Step>& path) {
        for (const Step& step : path) {
            clock.advance(step.elapsedSeconds);
            visit();
            expectNear(world_->getPosition(), step.worldPosition);
        }
    };
    steps({{0.0, {480, 320}}, {0.05, {-20, 170}}, {0.05, {-520, 20}}});
    EXPECT_TRUE(camera->isLookingAt());

    // A second look is refused with a message and leaves the first in force; only a reset ends it.
    camera->lookAtPositionInSeconds(engine::Vec2(0, 0), 100);
    EXPECT_EQ(logged, "Camera is already looking somewhere. Please first reset lookAt by calling resetLookAt");
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-520, 20));

    // Back the same way, ending where the camera rests.
    camera->resetLookAtInSeconds(100);
    steps({{0.0, {-520, 20}}, {0.05, {-20, 170}}, {0.05, rest}});
    EXPECT_FALSE(camera->isLookingAt());
    // One more visit after the return, to show that the world stays where it came to rest.
    steps({{0.0, rest}});

    // The comparison below is with the whole text, so the earlier message has to go first.
    logged.clear();
    camera->resetLookAt();
    EXPECT_EQ(logged, "[ lookAtPosition: inSeconds:] must be used first. Cannot reset camera look.");
}

// The way back ends at the node being followed, not at the view's centre. Looking at (500, 300)
// puts the world at x = -20, and halfway from there to -520 is -270.
TEST_F(LevelCameraTest, ResetLookAtReturnsToTheFollowedNode) {
    loadLevel();
    LevelCamera* camera = addCamera(kFollowTarget);
    target->setPosition(engine::Vec2(1000, 300));
    visit();
    camera->lookAtPositionInSeconds(engine::Vec2(500, 300), 0);
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-20, 20));
    camera->resetLookAtInSeconds(100);
    clock.advance(0.05);
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-270, 20));  // halfway back to (1000, 300)
    clock.advance(0.05);
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-520, 20));
    EXPECT_FALSE(camera->isLookingAt());
}

TEST_F(LevelCameraTest, LookAtNodeFollowsTheNodeUntilItLeaves) {
    loadLevel();
    LevelCamera* camera = addCamera(entry("activeCamera", "true"));
    camera->lookAtNodeInSeconds(target, 0);
    target->setPosition(engine::Vec2(1000, 300));
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-520, 20));
    // The look had already arrived, so this move shows that it tracks the node and not the place
    // the node had: 480 - 900 = -420.
    target->setPosition(engine::Vec2(900, 300));
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-420, 20));
    // Once the node has gone the view stays on its last place.
    target->removeFromParent();
    // Runs the pending releases, so that the visit cannot lean on a reference the pool still
    // holds.
    engine::AutoreleasePool::current().drain();
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-420, 20));
}

TEST_F(LevelCameraTest, FollowedNodeIsHeldUntilItLeaves) {
    loadLevel();
    LevelCamera* camera = addCamera(kFollowTarget);
    target->setPosition(engine::Vec2(1000, 300));
    visit();
    ASSERT_EQ(camera->followedNode(), target);
    // References waiting in the pool would be counted too, so it is emptied before the count is
    // compared.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(target->getReferenceCount(), 2u) << "the world's and the camera's";

    target->removeFromParent();  // only the camera holds it now
    visit();
    EXPECT_EQ(camera->followedNode(), nullptr);
    engine::AutoreleasePool::current().drain();  // the target goes
    visit();
    expectNear(world_->getPosition(), engine::Vec2(-520, 20));
}

// The leaf keeps its own parent; it is the parent that is taken out. The camera therefore has to
// notice that the node left the scene through an ancestor, and it does so here without a visit in
// between.
TEST_F(LevelCameraTest, FollowedNodeLeavesWithItsBranch) {
    loadLevel("", nodeDict("LevelNode", entry("name", "branch"), nodeDict("LevelNode", entry("uuid", "leaf"))));
    LevelCamera* camera = addCamera(entry("activeCamera", "true") + entry("followedNodeUUID", "leaf"));
    ASSERT_NE(camera->followedNode(), nullptr);
    scene->getChildNodeWithName("branch")->removeFromParent();
    EXPECT_EQ(camera->followedNode(), nullptr);
}

// The target holds the camera as its child while the camera holds the target as its followed node,
// a ring that would keep both alive. Letting go of the scene has to break it, leaving the test's
// own reference as the only one.
TEST_F(LevelCameraTest, CameraBelowItsFollowedNodeGoesWithTheScene) {
    loadLevel();
    engine::RefPtr<LevelCamera> camera = addCamera(kFollowTarget, target);
    visit();
    ASSERT_EQ(camera->followedNode(), target);
    // From here on scene, world_ and target no longer point to anything that can be relied on;
    // only the camera is still held.
    held.reset();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(camera->getReferenceCount(), 1u) << "its followed parent is gone";
    EXPECT_EQ(camera->getParent(), nullptr);
}

} // namespace
