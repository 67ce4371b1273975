/*
 * Loads small levels, steps their physics and checks which contact hooks the scene receives, in
 * what order and with what data. During a step the scene is asked whether to disable a contact;
 * begin and end records are delivered once the world is unlocked, so a hook may change the scene.
 * RecordingScene notes these calls, and optional callbacks let a test act from inside them. The
 * tests cover disabled, resting and removed bodies, nodes without a parent, and the edges around
 * the world.
 */
#include "level/LevelCreation.h"
#include "level/LevelNode.h"
#include "level/physics/LevelBox2dCollisionHandling.h"
#include "level/physics/LevelContactInfo.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

#include <functional>

namespace level::testing {
namespace {

using engine::Node;

// A level scene that writes down every contact hook: "P" for each pre-solve
// question, then the records it was handed.
class RecordingScene : public LevelScene {
public:
    bool shouldDisableContactBetweenNodes(Node* a, Node* b) override {
        events += "P";
        // An empty std::function throws when called, so it is tested first; most tests set no
        // callback.
        if (onPreSolve) onPreSolve(a, b);
        return disableAll;
    }
    void didBeginContact(const LevelContactInfo& record) override {
        events += "B";
        // Copied before the callback runs, as the callback may remove nodes and with them queued
        // records.
        begins.push_back(record);
        if (onBegin) onBegin(record);
    }
    void didBeginContactBetweenNodes(Node* a, Node* b, engine::Vec2, float impulse) override {
        // Relies on the record form of the hook being called first for the same contact; begins
        // would otherwise be empty or hold another contact.
        EXPECT_EQ(a, begins.back().nodeA);
        EXPECT_EQ(b, begins.back().nodeB);
        EXPECT_EQ(impulse, begins.back().impulse);
        // Box2D refuses to create or destroy bodies while locked, so this is what lets a begin
        // hook do so.
        EXPECT_FALSE(getBox2dWorld()->IsLocked());
    }
    void didEndContact(const LevelContactInfo& record) override {
        events += "E";
        ends.push_back(record);
    }
    void didEndContactBetweenNodes(Node* a, Node* b) override {
        EXPECT_EQ(a, ends.back().nodeA);
        EXPECT_EQ(b, ends.back().nodeB);
    }

    // Records naming the node.
    static int naming(const std::vector<LevelContactInfo>& records, const Node* node) {
        int count = 0;
        // Compares addresses without reading through them, so the node asked about may already be
        // gone.
        for (const LevelContactInfo& r : records) count += (r.nodeA == node || r.nodeB == node) ? 1 : 0;
        return count;
    }

    bool disableAll = false;
    std::function<void(Node*, Node*)> onPreSolve;
    std::function<void(const LevelContactInfo&)> onBegin;
    std::string events;
    std::vector<LevelContactInfo> begins;
    std::vector<LevelContactInfo> ends;
};

// The position is a fraction of the 960 by 640 design area, y down: 0.9 puts the centre at 640 -
// 576 = 64 points from the bottom, and half the height of 32 puts the top at 80.
const std::string kGround = bodyNode("LevelNode", "ground", "{0.5,0.9}", "{960,32}",
                                     physics(entry("shape", "0") + genericFixture(material("floor", 2))));

// A dynamic box of 1 m a side. At y 0.85 its centre is 96 points up and its lower side at 80, just
// on the ground's top; at 0.825 the centre is at 112.
std::string fallingBox(const std::string& name, const std::string& position) {
    return bodyNode("LevelNode", name, position, "{32,32}",
                    physics(entry("type", "2") + entry("gravityScale", "1") + entry("allowSleep", "true") +
                            entry("shape", "0") + genericFixture(material("hull", 5))));
}

class LevelContactsTest : public PhysicsLevelFixture {
protected:
    void TearDown() override {
        // Members outlive TearDown, so the scene has to be let go by hand while the engine the
        // base class takes down is still there.
        scene_.reset();
        PhysicsLevelFixture::TearDown();
    }

    RecordingScene* loadRecording(const std::string& worldChildren) {
        writeFile("Levels/contacts.lvplist", worldLevel(worldChildren, gravity(0, -1, 10)));
        return load("Levels/contacts.lvplist");
    }

    // The scene is kept and the frame's autoreleased objects go, as after a
    // frame of the director: a node removed from its parent is then freed.
    RecordingScene* load(const std::string& path) {
        scene_ = levelCreate<RecordingScene>(&LevelScene::initWithContentOfFile, path);
        // gtest's fatal checks need a function returning void, so a failed load is only noted
        // here, and the tests check the returned pointer themselves.
        EXPECT_NE(scene_, nullptr) << printed;
        engine::AutoreleasePool::current().drain();
        // A plain pointer, good until the next load or TearDown, since scene_ holds the reference.
        return scene_;
    }

    engine::RefPtr<RecordingScene> scene_;

    static void frames(LevelScene* scene, int count) {
        // Steps the physics alone, a sixtieth of a second per frame; nothing is visited or drawn.
        for (int i = 0; i < count; ++i) gameWorld(scene)->step(1.0f / 60.0f);
    }
};

TEST_F(LevelContactsTest, WithEveryContactDisabledBodiesPassThroughAndEachPairBeginsAndEndsOnce) {
    // The box starts 1 m above the ground's top.
    RecordingScene* scene = loadRecording(kGround + fallingBox("box", "{0.5,0.825}"));
    ASSERT_NE(scene, nullptr);
    scene->disableAll = true;
    // Two seconds, in which a free fall at 10 m/s² covers 20 m, far more than needed to pass the
    // ground. A disabled contact is not solved, so no impulse reports follow its one begin.
    frames(scene, 120);
    ASSERT_EQ(scene->begins.size(), 1u);
    ASSERT_EQ(scene->ends.size(), 1u);
    const LevelContactInfo& begin = scene->begins[0];
    EXPECT_EQ(begin.impulse, 0.0f);
    EXPECT_NE(begin.box2dContact, nullptr);
    // Which body becomes A is up to Box2D, so the checks below pick their side by this flag.
    const bool boxIsA = begin.nodeA == named(scene, "box");
    EXPECT_EQ(boxIsA ? begin.nodeB : begin.nodeA, named(scene, "ground"));
    EXPECT_EQ(boxIsA ? begin.nodeAShapeName : begin.nodeBShapeName, "hull");
    EXPECT_EQ(boxIsA ? begin.nodeBShapeName : begin.nodeAShapeName, "floor");
    EXPECT_EQ(boxIsA ? begin.nodeAShapeID : begin.nodeBShapeID, 5);
    EXPECT_EQ(boxIsA ? begin.nodeBShapeID : begin.nodeAShapeID, 2);
    // A beginning contact has its manifold: near the ground's top (y 80 points).
    EXPECT_NEAR(begin.contactPoint.y, 80.0f, 4.0f);
    // An ending one has none.
    EXPECT_EQ(scene->ends[0].contactPoint, engine::Vec2(0, 0));
    EXPECT_LT(bodyOf(scene, "box")->GetPosition().y, bodyOf(scene, "ground")->GetPosition().y - 1.0f);
}

TEST_F(LevelContactsTest, BodiesAtRestBeginOnceThenReportTheirImpulseAfterEverySolvedSubStep) {
    RecordingScene* scene = loadRecording(kGround + fallingBox("box", "{0.5,0.85}"));
    ASSERT_NE(scene, nullptr);
    while (scene->begins.empty()) frames(scene, 1);
    EXPECT_EQ(scene->begins[0].impulse, 0.0f);
    // Drops the first touch, so that the next frame shows only a contact that already exists.
    // "PBPB" then stands for two sub-steps in one frame.
    scene->events.clear();
    scene->begins.clear();
    frames(scene, 1);
    // Each sub-step: asked inside the step, handed over right after it.
    EXPECT_EQ(scene->events, "PBPB");
    ASSERT_EQ(scene->begins.size(), 2u);
    EXPECT_GT(scene->begins[0].impulse, 0.0f);
    // Until it sleeps.
    frames(scene, 300);
    EXPECT_FALSE(bodyOf(scene, "box")->IsAwake());
    scene->begins.clear();
    frames(scene, 1);
    EXPECT_TRUE(scene->begins.empty());
    // The list of ends was not cleared during the test, so this also shows that the contact did
    // not end at any time.
    EXPECT_TRUE(scene->ends.empty());
}

TEST_F(LevelContactsTest, ANodeRemovedByAHookGetsNoFurtherRecordsAndTheNextRecordStillArrives) {
    RecordingScene* scene = loadRecording(kGround + fallingBox("left", "{0.25,0.85}") + fallingBox("right", "{0.75,0.85}"));
    ASSERT_NE(scene, nullptr);
    Node* removed = nullptr;
    // Both boxes start on the ground's top, so the second record can already be waiting when the
    // first hook removes its box.
    scene->onBegin = [&](const LevelContactInfo& record) {
        if (removed) return;
        // Takes the side that is not the ground, since the box may be A or B.
        removed = record.nodeA == named(scene, "ground") ? record.nodeB : record.nodeA;
        removed->removeFromParent();
    };
    while (scene->begins.size() < 2) frames(scene, 1);
    // The first record named the removed box; none after it did.
    EXPECT_EQ(RecordingScene::naming(scene->begins, removed), 1);
    EXPECT_EQ(RecordingScene::naming(scene->ends, removed), 0);
    // The lookup by name gives null for the removed box, which tells the remaining one.
    Node* kept = named(scene, "left") ? named(scene, "left") : named(scene, "right");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(scene->begins[1].nodeA == kept || scene->begins[1].nodeB == kept, true);
    int bodies = 0;
    for (const b2Body* b = scene->getBox2dWorld()->GetBodyList(); b; b = b->GetNext()) ++bodies;
    // The ground and the remaining box: the removed node's body has left the world as well.
    EXPECT_EQ(bodies, 2);
}

TEST_F(LevelContactsTest, ARemovalAskedInsideTheStepWaitsForTheStepToEnd) {
    RecordingScene* scene = loadRecording(kGround + fallingBox("box", "{0.5,0.85}"));
    ASSERT_NE(scene, nullptr);
    int bodiesDuringStep = 0;
    // Runs inside the step, while the world is locked and a body cannot be destroyed.
    scene->onPreSolve = [&](Node* a, Node* b) {
        Node* box = a == named(scene, "ground") ? b : a;
        if (!box->getParent()) return;
        box->removeFromParent();  // the last reference: the node goes now, its body after the step
        // Counts right after the removal. The sum of 2, ground and box, shows the body still
        // present and the count taken just once.
        for (const b2Body* body = scene->getBox2dWorld()->GetBodyList(); body; body = body->GetNext()) ++bodiesDuringStep;
    };
    frames(scene, 60);
    EXPECT_EQ(bodiesDuringStep, 2);
    EXPECT_EQ(named(scene, "box"), nullptr);
    EXPECT_EQ(scene->getBox2dWorld()->GetBodyCount(), 1);
    // The contact began in the same step that asked the question, so its record was queued but
    // dropped with the node before delivery.
    EXPECT_EQ(scene->begins.size(), 0u);
}

// A node given a body without ever being placed in the tree (one that leaves
// the tree takes its body along).
TEST_F(LevelContactsTest, ANodeWithoutAParentIsAskedAboutButNeverReported) {
    RecordingScene* scene = loadRecording(kGround);
    ASSERT_NE(scene, nullptr);
    // Held by a reference of its own, as no parent keeps it alive.
    engine::RefPtr<LevelNode> loose = LevelNode::createWithName("loose");
    loose->setContentSize(engine::Size(32, 32));
    loose->updatePosition(engine::Vec2(480, 100));
    // The mask of 65535 sets all 16 bits. Without a mask the body would collide with nothing, and
    // no question would be asked.
    loose->loadPhysicsFromValueMap(engine::ValueMap{{"type", engine::Value("2")}, {"shape", engine::Value("0")},
                                                    {"gravityScale", engine::Value("1")},
                                                    {"genericFixture", engine::Value(engine::ValueMap{
                                                                           {"density", engine::Value("1")},
                                                                           {"mask", engine::Value("65535")},
                                                                           {"category", engine::Value("1")}})}},
                                   scene);
    frames(scene, 60);
    // The question proves that the contact took place, so the empty lists below mean records held
    // back rather than a miss.
    EXPECT_NE(scene->events.find('P'), std::string::npos);
    EXPECT_TRUE(scene->begins.empty());
    EXPECT_TRUE(scene->ends.empty());
    // The handler's record is empty for such a contact, too.
    b2Contact* contact = scene->getBox2dWorld()->GetContactList();
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(LevelBox2dCollisionHandling::getContactInfoForb2Contact(contact).nodeA, nullptr);
}

TEST_F(LevelContactsTest, BoundariesAreFourNamedEdgesUnderTheGameWorld) {
    writeFile("Levels/bounded.lvplist",
              worldLevel(fallingBox("box", "{0.5,0.5}"),
                         gravity(0, -1, 10) + "<key>physicsBoundaries</key><dict>" + entry("general", "{{0,0},{1,1}}") +
                             "</dict>"));
    RecordingScene* scene = load("Levels/bounded.lvplist");
    ASSERT_NE(scene, nullptr);
    const char* names[] = {"LevelPhysicsTopBoundary", "LevelPhysicsRightBoundary", "LevelPhysicsBottomBoundary",
                           "LevelPhysicsLeftBoundary"};
    for (const char* name : names) {
        Node* node = gameWorld(scene)->getChildByName(name);
        ASSERT_NE(node, nullptr) << name;
    }
    while (scene->begins.empty()) frames(scene, 1);
    const LevelContactInfo& landing = scene->begins[0];
    // The side that is not the box must be the boundary, as the level holds no other body.
    const bool boundaryIsA = landing.nodeA != named(scene, "box");
    EXPECT_EQ(boundaryIsA ? landing.nodeAShapeName : landing.nodeBShapeName, "LevelPhysicsBottomBoundary");
    EXPECT_NEAR(landing.contactPoint.y, 0.0f, 2.0f);
    // Each boundary node owns its edge: removing the node takes the edge along.
    b2World* world = scene->getBox2dWorld();
    const int bodies = world->GetBodyCount();
    engine::Node* bottom = gameWorld(scene)->getChildByName("LevelPhysicsBottomBoundary");
    EXPECT_NE(LevelPhysicsProtocol::LevelGetBox2dBody(bottom), nullptr);
    // Done between steps, with the world unlocked, so the body count falls at once.
    bottom->removeFromParent();
    EXPECT_EQ(world->GetBodyCount(), bodies - 1);
    // One second without the lower edge: the box drops out of the world instead of staying near y
    // = 0.
    frames(scene, 60);
    EXPECT_LT(bodyOf(scene, "box")->GetPosition().y, -1.0f);
}

// 1e300 is beyond the float range of about 3.4e38 and becomes infinity. The left edge stands at x
// = 0 and stays finite. The other three nodes are still expected, but without a body, and the log
// names them.
TEST_F(LevelContactsTest, BoundarySectionsBeyondReachGetNoEdge) {
    // A width too large for a float: the top, right and bottom sections end at
    // infinity, where Box2D's collision asserts; the left one is sound.
    const std::string ball = bodyNode("LevelNode", "ball", "{0.02,0.5}", "{32,32}",
                                      physics(entry("type", "2") + entry("gravityScale", "1") + entry("shape", "1") +
                                              genericFixture()));
    writeFile("Levels/unbounded.lvplist",
              worldLevel(ball, gravity(-1, -1, 10) + "<key>physicsBoundaries</key><dict>" +
                                   entry("general", "{{0,0},{1e300,1}}") + "</dict>"));
    RecordingScene* scene = load("Levels/unbounded.lvplist");
    ASSERT_NE(scene, nullptr);
    for (const char* name : {"LevelPhysicsTopBoundary", "LevelPhysicsRightBoundary", "LevelPhysicsBottomBoundary"}) {
        Node* node = gameWorld(scene)->getChildByName(name);
        ASSERT_NE(node, nullptr) << name;
        // Fatal, since stepping with an infinite edge would set off Box2D's assertion and end the
        // whole test program.
        ASSERT_EQ(LevelPhysicsProtocol::LevelGetBox2dBody(node), nullptr) << name;
    }
    EXPECT_NE(logged.find("LevelPhysicsTopBoundary"), std::string::npos) << logged;
    Node* left = gameWorld(scene)->getChildByName("LevelPhysicsLeftBoundary");
    ASSERT_NE(left, nullptr);
    EXPECT_NE(LevelPhysicsProtocol::LevelGetBox2dBody(left), nullptr);
    frames(scene, 60);
    EXPECT_FALSE(scene->begins.empty());
    // The position must hold finite numbers after a second of collisions with the edge that was
    // made.
    EXPECT_TRUE(bodyOf(scene, "ball")->GetPosition().IsValid());
}

} // namespace
} // namespace level::testing
