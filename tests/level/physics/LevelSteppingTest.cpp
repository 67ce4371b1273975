/*
 * Checks how frame times are split into Box2D sub-steps, both as arithmetic and as motion in a
 * running level. The frame table serves two tests: one compares the splitter's output with the
 * listed sub-steps, the other sends each frame time through the engine loop while a plain Box2D
 * copy of the world is stepped by the same list, and both must end in the same place. The copy
 * holds the state of the moment it is made, so it has to be taken before the first frame runs. The
 * other tests cover Box2D's phase timing and step settings changed between frames.
 */
#include "level/physics/LevelFixedStep.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

#include <vector>

namespace level::testing {
namespace {

constexpr float kFixed = 1.0f / 120.0f;
constexpr float kMinimum = 1.0f / 600.0f;

struct FrameCase {
    const char* name;
    float dt;
    // With steps of 0.00833 s and a minimum of 0.00167 s, 0.009 s leaves 0.00067 s, too little for
    // a step of its own, so one step of 0.009 s results. 0.012 s leaves 0.00367 s, which becomes a
    // second step.
    std::vector<float> subSteps;
};

// The game world node's defaults: 1/120 s steps, a remainder under 1/600 s
// folded in, at most two steps, the rest dropped.
const FrameCase kFrames[] = {
    {"no time", 0.0f, {}},
    {"backwards", -0.01f, {}},
    {"one 60th", 1.0f / 60.0f, {kFixed, kFixed}},
    {"one 30th: half of it dropped", 1.0f / 30.0f, {kFixed, kFixed}},
    {"0.009 s: the remainder folded in", 0.009f, {0.009f}},
    {"0.012 s: a whole step and the rest", 0.012f, {kFixed, 0.012f - kFixed}},
    {"a long stall", 5.0f, {kFixed, kFixed}},
};

// The callback only records the lengths, so the split is tested without a world.
std::vector<float> subStepsOf(float dt, int maxSteps = 2) {
    std::vector<float> steps;
    levelForEachSubStep(dt, kFixed, kMinimum, maxSteps, [&](float seconds) { steps.push_back(seconds); });
    return steps;
}

TEST(LevelFixedStepTest, FramesSplitIntoSubSteps) {
    for (const FrameCase& frame : kFrames) {
        const std::vector<float> steps = subStepsOf(frame.dt);
        // Equal sizes are asserted first because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(steps.size(), frame.subSteps.size()) << frame.name;
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], frame.subSteps[i], 1e-7f) << frame.name;
    }
    // A limit of zero wins over the two whole steps that fit in this frame; below, a second holds
    // about 120 steps and the limit leaves 5.
    EXPECT_TRUE(subStepsOf(1.0f / 60.0f, 0).empty());
    EXPECT_EQ(subStepsOf(1.0f, 5).size(), 5u);
}

// A copy of every body and fixture of the world, made in the world's own
// creation order, in a plain Box2D world with the same settings.
std::unique_ptr<b2World> cloneWorld(b2World& source) {
    // Joints and pending forces are not copied, so the copy behaves like its source only where
    // there are none.
    auto copy = std::make_unique<b2World>(source.GetGravity());
    copy->SetAllowSleeping(source.GetAllowSleeping());
    copy->SetContinuousPhysics(source.GetContinuousPhysics());
    std::vector<b2Body*> bodies;
    // Box2D puts each new body at the head of its list, so inserting at the front turns
    // newest-first back into creation order. The order matters because it decides the order of
    // solving, and the caller compares floats exactly.
    for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) bodies.insert(bodies.begin(), body);
    for (b2Body* body : bodies) {
        b2BodyDef definition;
        definition.type = body->GetType();
        definition.position = body->GetPosition();
        definition.angle = body->GetAngle();
        definition.linearVelocity = body->GetLinearVelocity();
        definition.angularVelocity = body->GetAngularVelocity();
        definition.linearDamping = body->GetLinearDamping();
        definition.angularDamping = body->GetAngularDamping();
        definition.allowSleep = body->IsSleepingAllowed();
        definition.fixedRotation = body->IsFixedRotation();
        definition.bullet = body->IsBullet();
        definition.gravityScale = body->GetGravityScale();
        b2Body* made = copy->CreateBody(&definition);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(fixtures.begin(), f);
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fixture;
            // CreateFixture clones the shape, so the two worlds share no shape memory.
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            // Mass is not copied: Box2D derives it here from the shape and the density.
            made->CreateFixture(&fixture);
        }
    }
    return copy;
}

// Box2D's profile is never read, and reading the clock for it cost a fifth
// of a busy frame: every Box2D world of a program with level worlds steps
// untimed.
TEST(LevelBox2dProfileTest, WorldsStepWithoutTimingTheirPhases) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef ground;
    b2PolygonShape floor;
    floor.SetAsBox(50.0f, 1.0f);
    world.CreateBody(&ground)->CreateFixture(&floor, 0.0f);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    // Ten rows of twenty unit boxes, spaced so that neighbours touch and there are contacts to
    // solve. Box 45 sits at x = 5 - 10 = -5 and y = 2 + 2 = 4.
    for (int i = 0; i < 200; ++i) {
        b2BodyDef dropped;
        dropped.type = b2_dynamicBody;
        dropped.position.Set(float(i % 20) - 10.0f, 2.0f + float(i / 20));
        world.CreateBody(&dropped)->CreateFixture(&box, 1.0f);
    }
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f, 8, 3);
    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.collide, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.broadphase, 0.0f);
}

class LevelSteppingTest : public PhysicsLevelFixture {};

TEST_F(LevelSteppingTest, ADroppedBodyLandsWhereBox2dPutsItUnderTheSameSubSteps) {
    const std::string solid = entry("shape", "0") + genericFixture(material("body", 1, entry("friction", "0.5")));
    LevelScene* scene = loadWorld(
        bodyNode("LevelNode", "ground", "{0.5,0.9}", "{960,32}", physics(solid)) +
            bodyNode("LevelNode", "box", "{0.5,0.2}", "{32,32}",
                     entry("rotation", "10") + physics(entry("type", "2") + entry("gravityScale", "1") + solid)),
        gravity(0, -1, 10));
    ASSERT_NE(scene, nullptr);
    b2World* world = scene->getBox2dWorld();
    // Taken before the scene runs, while both worlds still share one starting state.
    std::unique_ptr<b2World> reference = cloneWorld(*world);
    director()->runWithScene(scene);

    const float startY = bodyOf(scene, "box")->GetPosition().y;
    // Two seconds of every kind of frame, twice over.
    for (int round = 0; round < 2; ++round) {
        for (const FrameCase& frame : kFrames) {
            for (int i = 0; i < 20; ++i) {
                director()->mainLoop(frame.dt);
                // The iteration counts must equal those of the level's own stepping, or the exact
                // comparison below fails. Twenty stalls of 5 s advance both worlds by only 20/60
                // s.
                for (float seconds : frame.subSteps) reference->Step(seconds, 8, 8);
            }
        }
    }
    const b2Body* expected = reference->GetBodyList();  // the box: made last, listed first
    const b2Body* box = bodyOf(scene, "box");
    // No tolerance is needed: the same float operations in the same order give the same bits.
    EXPECT_EQ(box->GetPosition(), expected->GetPosition());
    EXPECT_EQ(box->GetAngle(), expected->GetAngle());
    // It fell onto the ground and lies there.
    EXPECT_LT(box->GetPosition().y, startY - 5.0f);
    // At 32 points a metre both boxes are 1 m high, so the centres rest 0.5 + 0.5 = 1 m apart: the
    // ground at 2 m, the box at 3 m after starting at 16 m.
    EXPECT_NEAR(box->GetPosition().y, bodyOf(scene, "ground")->GetPosition().y + 1.0f, 0.05f);
    // Its node shows it there.
    EXPECT_NEAR(named(scene, "box")->getPosition().y, box->GetPosition().y * 32.0f, 1e-3f);
}

TEST_F(LevelSteppingTest, ZeroStepsStepNothingAndSettingsApplyFromTheNextFrame) {
    LevelScene* scene = loadWorld(bodyNode("LevelNode", "box", "{0.5,0.5}", "{32,32}",
                                           physics(entry("type", "2") + entry("gravityScale", "1") + entry("shape", "0") +
                                                   genericFixture())),
                                  gravity(0, -1, 10));
    ASSERT_NE(scene, nullptr);
    b2Body* box = bodyOf(scene, "box");
    // The unit box has a mass of 1, so if this force outlived the frame without steps, the later
    // 0.05 s step would add 5 m/s and give +4.5 instead of -0.5.
    box->ApplyForceToCenter(b2Vec2(0, 100), true);
    scene->setBox2dMaxSteps(0);
    gameWorld(scene)->step(1.0f / 60.0f);
    EXPECT_EQ(box->GetPosition().y, 10.0f);
    scene->setBox2dMaxSteps(1);
    scene->setBox2dFixedTimeStep(0.05f);
    // A whole second is offered, but one step of 0.05 s is the limit: -10 x 0.05 = -0.5 m/s.
    gameWorld(scene)->step(1.0f);
    // Gravity alone: the force went with the frame that did not step.
    EXPECT_NEAR(box->GetLinearVelocity().y, -0.5f, 1e-5f);
}

} // namespace
} // namespace level::testing
