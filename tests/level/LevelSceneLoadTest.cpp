/*
 * Loads level files through LevelScene and checks either the scene that comes back or the message
 * printed when a file is refused. The cases write most documents as plist text put together by
 * small string helpers; two cases read ready files from a fixture folder. The fixture carries the
 * shared state: printed holds the loading messages, logged the other log text, and setScreen fixes
 * the screen a scene is built for. A case that loads several levels therefore sets the screen or
 * clears those strings before the load whose result it checks.
 */
#include "level/LevelAsset.h"
#include "level/LevelGameWorldNode.h"
#include "level/LevelNode.h"
#include "level/LevelRootLayerNode.h"
#include "level/LevelScene.h"
#include "level/LevelDictionary.h"

#include "tests/level/support/LevelFixture.h"

#include "engine/base/Trace.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using level::testing::entry;
using level::testing::LevelFixture;
using level::testing::plist;

// The one device has the same size as kDesign, so the design size and the content size come out
// equal and the expected numbers need no scaling.
const std::string kDevices = "<key>devices</key><array><dict>" + entry("size", "{960,640}") +
                             entry("suffix", "-hd") + "</dict></array>";
// Kept apart from kDevices so that a broken document can leave the devices out and still have a
// valid design size.
const std::string kDesign = entry("designResolution", "{960,640}");

// The inner text is pasted in unchanged before the closing tag, so it has to consist of complete
// key and value pairs.
std::string gameWorld(const std::string& inner = "") {
    return "<dict>" + entry("nodeType", "LevelGameWorldNode") + entry("name", "world") +
           inner + "</dict>";
}

class LevelSceneLoadTest : public LevelFixture {};

// The least that loads: a design resolution, one device and a game world. What the document does
// not mention has to come out as a default, such as the zero gravity at the end.
TEST_F(LevelSceneLoadTest, MinimalHandMadeLevelLoads) {
    writeFile("Levels/minimal.lvplist",
              plist(kDesign + kDevices + "<key>children</key><array>" + gameWorld() + "</array>"));
    LevelScene* scene = LevelScene::createWithContentOfFile("Levels/minimal.lvplist");
    // An ASSERT, because the lines below dereference the scene; the printed text then tells why
    // the load was refused.
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_EQ(printed, "");
    // The name is the path exactly as passed to the factory, not the resolved path and not the
    // name of a node.
    EXPECT_EQ(scene->getName(), "Levels/minimal.lvplist");
    EXPECT_EQ(scene->getDesignResolutionSize(), engine::Size(960, 640));
    EXPECT_EQ(scene->getContentSize(), engine::Size(960, 640));
    EXPECT_EQ(scene->getCurrentDeviceSuffix(), "-hd");
    ASSERT_NE(scene->getGameWorldNode(), nullptr);
    EXPECT_EQ(scene->getGameWorldNode()->getName(), "world");
    // Loading is over by the time the factory returns, so a caller never has to wait for this flag
    // to drop.
    EXPECT_FALSE(scene->isLoadingInProgress());
    // The Box2D world exists even though no node in this level has a body.
    ASSERT_NE(scene->getBox2dWorld(), nullptr);
    EXPECT_EQ(scene->getGlobalGravity(), engine::Vec2());
}

// One document that must be refused. A case whose message is left empty expects the general "not
// valid" text, which the loop builds itself because it contains a full path known only at run
// time.
struct BrokenLevel {
    // Used both as the trace label and as the file name, so "noworld" becomes
    // Levels/noworld.lvplist. Some messages repeat that path and have to change together with the
    // name.
    const char* name;
    std::string document;  // empty: no file at all
    std::string message;
};

// Each document that parses lacks just one thing, so exactly one message is due. The comparison is
// with the whole printed text, which also catches a second message following the first.
TEST_F(LevelSceneLoadTest, EachErrorLineForTheFileThatCausesIt) {
    const std::string world = "<key>children</key><array>" + gameWorld() + "</array>";
    // In the first message two spaces stand before "doesn't", because the full path printed
    // between them is empty for a file that is not found.
    const BrokenLevel cases[] = {
        {"missing", "", "\nERROR: Could not load level file Levels/missing.lvplist. The file located at  doesn't exist.\n"},
        {"invalid", "<plist><dict><key>a", ""},
        {"nodevices", plist(kDesign + world), "\nERROR: Level doesn't contain valid devices.\n"},
        {"emptydevices", plist(kDesign + "<key>devices</key><array/>" + world),
         "\nERROR: Level doesn't contain valid devices.\n"},
        {"textdevices", plist(kDesign + entry("devices", "{960,640}") + world),
         "\nERROR: Level doesn't contain valid devices.\n"},
        {"noworld", plist(kDesign + kDevices),
         "\nERROR: Level file Levels/noworld.lvplist has no game world node (a node of type LevelGameWorldNode).\n"},
    };
    for (const BrokenLevel& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Levels/") + c.name + ".lvplist";
        // The missing case writes nothing at all, so the loader meets an absent file and not an
        // empty one.
        if (!c.document.empty()) writeFile(path, c.document);
        // The string is shared by all rounds of the loop; without the clear a case could be
        // compared with messages of the cases before it.
        printed.clear();
        EXPECT_EQ(LevelScene::createWithContentOfFile(path), nullptr);
        std::string expected = c.message;
        if (expected.empty()) {
            // The path is resolved in the same way as for the message, so the test does not depend
            // on the directory it runs in.
            expected = "\nERROR: Could not load level file " + path + ". The file located at " +
                       engine::FileUtils::getInstance()->fullPathForFilename(path) +
                       " does not appear to be valid.\n";
        }
        EXPECT_EQ(printed, expected);
    }
}

// Outside tests nothing takes the messages: they join the engine's log, one
// line each, so the game has one log and its "ERROR:" lines reach the trace.
TEST_F(LevelSceneLoadTest, WithoutASinkTheLoadingErrorsJoinTheEngineLogAndTheTrace) {
    // Takes the fixture's sink away, so the message follows the route it has in the game instead
    // of ending up in printed.
    setLevelMessageSink({});
    const std::string tracePath = "messages.jsonl";
    // The trace has to be open before the load, or the error would not be recorded in it.
    ASSERT_TRUE(engine::trace::open(tracePath));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LevelScene::createWithContentOfFile("Levels/gone.lvplist"), nullptr);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Closed before the file is read back below, so that everything written has reached it.
    engine::trace::close();
    EXPECT_EQ(out, "");
    // The same text as in the missing case above but without the leading newline, since the log
    // gives each message one line of its own.
    EXPECT_EQ(log, "ERROR: Could not load level file Levels/gone.lvplist. The file located at  doesn't exist.\n");
    std::ifstream trace(tracePath);
    std::string line;
    // Only the first line is read, so the error has to be the first thing the trace records.
    ASSERT_TRUE(std::getline(trace, line));
    // The searched text stops after the file name, which leaves the rest of the message and the
    // other fields of the line free to change.
    EXPECT_NE(line.find(R"("event":"error","message":"ERROR: Could not load level file Levels/gone.lvplist.)"),
              std::string::npos)
        << line;
}

} // namespace

namespace {

using level::testing::levelDocument;
using level::testing::nodeDict;

// The child list for levels that need nothing but a game world. It goes first into levelDocument;
// further top-level keys go second.
const std::string kWorld = nodeDict("LevelGameWorldNode", entry("name", "world"));

// Builds a value that differs by screen: the entries are keyed by a size such as "1280x720", or by
// "general" for screens without an entry of their own.
std::string screenKeyed(const std::string& key, const std::string& entries) {
    return "<key>" + key + "</key><dict>" + entries + "</dict>";
}

struct ScreenCase {
    // Floats, because one case needs a screen of 640.5 by 360.5.
    float width, height;
    // The rectangle before the design offset: x gets all of it, y half.
    engine::Rect expected;
};

// Entries are fractions of the 960x640 design with y counted from the top, and the height comes
// out negative. For {{0.5,0},{0.5,0.5}} that is x = 0.5 * 960 = 480, y = 640 - 0 = 640, width 480
// and height -0.5 * 640 = -320.
TEST_F(LevelSceneLoadTest, GameWorldRectangleFromThisScreensEntryElseGeneral) {
    const std::string document =
        levelDocument(kWorld, screenKeyed("gameWorld", entry("1280x720", "{{0.5,0},{0.5,0.5}}") +
                                                           entry("640.5x360.5", "{{0,0.5},{1,0.5}}") +
                                                           entry("general", "{{0,0},{1,1}}")));
    const ScreenCase cases[] = {
        {1280, 720, engine::Rect(480, 640, 480, -320)},
        // The key of a screen-keyed value keeps the fraction of a pixel.
        {640.5f, 360.5f, engine::Rect(0, 320, 960, -320)},
        // No entry of its own: "general".
        {1024, 768, engine::Rect(0, 640, 960, -640)},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.width);
        // Set before the load, so that the scene is built for this screen.
        setScreen(c.width, c.height);
        LevelScene* scene = loadLevel("Levels/rect.lvplist", document);
        ASSERT_NE(scene, nullptr) << printed;
        const engine::Rect r = scene->getGameWorldRect();
        // Read from the scene because it differs from screen to screen; the table holds only the
        // part that comes from the file.
        const engine::Vec2 offset = scene->getDesignOffset();
        EXPECT_NEAR(r.origin.x, c.expected.origin.x + offset.x, 0.01f);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y + offset.y / 2, 0.01f);
        EXPECT_FLOAT_EQ(r.size.width, c.expected.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.expected.size.height);
    }
    // The worked case: 960x640 design on a screen whose appended origin is (0, 40).
    setScreen(960, 720);
    // 960x720 has no entry, so "general" applies. The screen is 80 taller than the design, which
    // gives an offset of 40, and y gets half of it: 640 + 20 = 660.
    LevelScene* tall = loadLevel("Levels/rect.lvplist", document);
    EXPECT_EQ(tall->getDesignOffset(), engine::Vec2(0, 40));
    EXPECT_EQ(tall->getGameWorldRect(), engine::Rect(0, 660, 960, -640));

    // The screen still has the (0, 40) offset here. A level without the key gets a zero rectangle,
    // so the offset is not added when there is nothing to place.
    LevelScene* none = loadLevel("Levels/norect.lvplist", levelDocument(kWorld));
    EXPECT_EQ(none->getGameWorldRect(), engine::Rect());
    LevelScene* empty = loadLevel("Levels/emptyrect.lvplist",
                                  levelDocument(kWorld, screenKeyed("gameWorld", entry("general", ""))));
    EXPECT_EQ(empty->getGameWorldRect(), engine::Rect());
}

TEST_F(LevelSceneLoadTest, TopLevelKeysOfTheFile) {
    const std::string traced = "<key>tracedFixtures</key><dict><key>fx</key><array><string>{1,2}</string></array></dict>";
    LevelScene* scene = loadLevel(
        "Levels/top.lvplist",
        levelDocument(kWorld, entry("name", "ignored") + entry("backgroundColor", "{{1,0.5},{0,1}}") + traced +
                                  "<key>useGlobalGravity</key><true/>" + entry("globalGravityDirection", "{0,-1}") +
                                  entry("globalGravityForce", "9.5") + "<key>alpha</key><integer>100</integer>"));
    ASSERT_NE(scene, nullptr) << printed;
    // The path wins over the "name" key in the document.
    EXPECT_EQ(scene->getName(), "Levels/top.lvplist");
    EXPECT_EQ(scene->getOpacity(), 100);
    // The file lists red, green, blue and alpha in that order. Components are cut to whole steps
    // of 255: 0.5 * 255 = 127.5 becomes 127.
    EXPECT_EQ(scene->getBackgroundColor(), engine::Color4F(1, 127 / 255.0f, 0, 1));
    // Loading also hands the colour to the director, so it shows wherever no node draws.
    EXPECT_EQ(director()->getClearColor(), scene->getBackgroundColor());
    // The direction times the force: -1 * 9.5 = -9.5.
    EXPECT_EQ(scene->getGlobalGravity(), engine::Vec2(0, -9.5f));
    EXPECT_NE(scene->tracedFixturesWithUUID("fx"), nullptr);
    EXPECT_EQ(scene->tracedFixturesWithUUID("other"), nullptr);

    // The same gravity keys with the switch off: they stay in the file but have no effect.
    LevelScene* off = loadLevel("Levels/off.lvplist",
                                levelDocument(kWorld, "<key>useGlobalGravity</key><false/>" +
                                                          entry("globalGravityDirection", "{0,-1}") +
                                                          entry("globalGravityForce", "9.5")));
    EXPECT_EQ(off->getGlobalGravity(), engine::Vec2());
    // Traced fixtures belong to their own scene; those of the level loaded before do not show up
    // here.
    EXPECT_EQ(off->tracedFixturesWithUUID("fx"), nullptr);
}

// A refused gravity does not stop the load: the level comes up with zero gravity and a line in the
// log. In the third case 1e30 * 1e30 = 1e60 is beyond the largest float, about 3.4e38. In the last
// one 2e6 fits a float and is still turned down.
TEST_F(LevelSceneLoadTest, AGravityThatIsNoFiniteNumberOrTooLargeIsNotUsed) {
    struct Case {
        const char* direction;
        const char* force;
    };
    // An infinite direction, an infinite force, a product too large for a
    // float, and one large enough to make a body's weight infinite.
    for (const Case& c : {Case{"{0,-1e300000}", "10"}, Case{"{0,-1}", "1e999"}, Case{"{0,-1e30}", "1e30"},
                          Case{"{2e6,0}", "1"}}) {
        // Cleared so that each case has to log its own message; otherwise the first one would
        // satisfy the rest.
        logged.clear();
        LevelScene* scene = loadLevel("Levels/gravity.lvplist",
                                      levelDocument(kWorld, "<key>useGlobalGravity</key><true/>" +
                                                                entry("globalGravityDirection", c.direction) +
                                                                entry("globalGravityForce", c.force)));
        ASSERT_NE(scene, nullptr) << printed;
        EXPECT_EQ(scene->getGlobalGravity(), engine::Vec2()) << c.direction << " " << c.force;
        EXPECT_NE(logged.find("GLOBAL GRAVITY"), std::string::npos) << c.direction << " " << c.force;
    }
}

TEST_F(LevelSceneLoadTest, UnitsAndForwardedWorldSettings) {
    LevelScene* scene = loadLevel("Levels/units.lvplist", levelDocument(kWorld));
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_EQ(scene->getPtm(), 32.0f);
    // Points are divided by the 32 points of a metre and keep their sign: 64 / 32 = 2 and -16 / 32
    // = -0.5. As 32 is a power of two these results are exact, so plain equality is enough.
    const b2Vec2 meters = scene->metersFromPoint(engine::Vec2(64, -16));
    EXPECT_EQ(meters.x, 2.0f);
    EXPECT_EQ(meters.y, -0.5f);
    EXPECT_EQ(scene->valueFromMeters(1.5f), 48.0f);
    EXPECT_EQ(scene->metersFromValue(48.0f), 1.5f);
    EXPECT_EQ(scene->pointFromMeters(b2Vec2(1, -2)), engine::Vec2(32, -64));

    auto* world = dynamic_cast<LevelGameWorldNode*>(scene->getGameWorldNode());
    ASSERT_NE(world, nullptr);
    // These are the values a level gets when its file sets none of them.
    EXPECT_FLOAT_EQ(world->getBox2dFixedTimeStep(), 1.0f / 120);
    EXPECT_FLOAT_EQ(world->getBox2dMinimumTimeStep(), 1.0f / 600);
    EXPECT_EQ(world->getBox2dVelocityIterations(), 8);
    EXPECT_EQ(world->getBox2dPositionIterations(), 8);
    EXPECT_EQ(world->getBox2dMaxSteps(), 2);
    // The new values differ from the defaults and from one another. Both iteration counts start at
    // 8, so only 3 and 4 can show a setter that reached the wrong one.
    scene->setBox2dFixedTimeStep(0.02f);
    scene->setBox2dMinimumTimeStep(0.001f);
    scene->setBox2dVelocityIterations(3);
    scene->setBox2dPositionIterations(4);
    scene->setBox2dMaxSteps(5);
    EXPECT_FLOAT_EQ(world->getBox2dFixedTimeStep(), 0.02f);
    EXPECT_FLOAT_EQ(world->getBox2dMinimumTimeStep(), 0.001f);
    EXPECT_EQ(world->getBox2dVelocityIterations(), 3);
    EXPECT_EQ(world->getBox2dPositionIterations(), 4);
    EXPECT_EQ(world->getBox2dMaxSteps(), 5);
    scene->setGlobalGravity(engine::Vec2(1, -2));
    // Gravity goes to Box2D as given and is not divided by the 32 points of a metre.
    EXPECT_EQ(scene->getBox2dWorld()->GetGravity().y, -2.0f);
    EXPECT_EQ(scene->getBox2dWorld(), world->getBox2dWorld());
    EXPECT_TRUE(scene->getBox2dWorld()->GetAllowSleeping());
    EXPECT_TRUE(scene->getBox2dWorld()->GetContinuousPhysics());
}

// A general position of {0.5,0.5} would put an ordinary level node at (480, 320). The game world
// does not take it and stays at the origin.
TEST_F(LevelSceneLoadTest, TheGameWorldStaysPutWhileItsSceneLoads) {
    LevelScene* scene = loadLevel(
        "Levels/still.lvplist",
        levelDocument(nodeDict("LevelGameWorldNode", entry("generalPosition", "{0.5,0.5}") + entry("scale", "{2,3}"))));
    ASSERT_NE(scene, nullptr) << printed;
    engine::Node* world = scene->getGameWorldNode();
    EXPECT_EQ(world->getPosition(), engine::Vec2());
    // Two-factor scale keys are not the camera's single factor: they apply.
    EXPECT_EQ(world->getScaleX(), 2.0f);
    // The restriction holds only during loading; afterwards the game can move and scale the world
    // as it likes.
    world->setPosition(engine::Vec2(-300, 0));
    world->setScale(0.5f);
    EXPECT_EQ(world->getPosition(), engine::Vec2(-300, 0));
    EXPECT_EQ(world->getScale(), 0.5f);
}

TEST_F(LevelSceneLoadTest, AGeneratedLevelLoadsEveryNode) {
    // This level is a ready file and not one written by the test, so the resource root has to
    // point at the fixture folder.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(LEVEL_FIXTURES_DIR);
    LevelScene* scene = LevelScene::createWithContentOfFile("Levels/generic40.lvplist");
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_EQ(printed, "");
    // Both counts cover the whole tree, since only part of the nodes are direct children of the
    // world.
    EXPECT_EQ(scene->getChildrenOfType<LevelNode>()->count(), 40u);
    EXPECT_EQ(scene->getChildrenWithTags({"generic"}, true)->count(), 40u);
    // Node 13 hangs below node 0, the first of the world's ten.
    const engine::Node* first = scene->getChildNodeWithName("node0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), scene->getGameWorldNode());
    EXPECT_EQ(scene->getChildNodeWithName("node13")->getParent(), first);
    EXPECT_EQ(first->getContentSize(), engine::Size(32, 32));
    EXPECT_EQ(first->getPosition(), engine::Vec2(48, 320));
    EXPECT_EQ(dynamic_cast<const LevelNode*>(first)->getUuid(), "node0-uuid");
}

// The writer's sample level, on each of its two screens.
TEST_F(LevelSceneLoadTest, TheWritersSampleLevelLoadsAsWritten) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(LEVEL_FIXTURES_DIR);
    // The order matters: the first round runs on the fixture's own screen, and the second changes
    // it without setting it back.
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        if (wide) setScreen(1280, 720);
        LevelScene* scene = LevelScene::createWithContentOfFile("Levels/sample.lvplist");
        ASSERT_NE(scene, nullptr) << printed;
        EXPECT_EQ(printed, "");
        EXPECT_EQ(logged, "");
        EXPECT_EQ(scene->getCurrentDeviceSuffix(), wide ? "-hd" : "-sd");
        EXPECT_EQ(scene->getContentSize(), wide ? engine::Size(1280, 720) : engine::Size(960, 640));
        EXPECT_FLOAT_EQ(scene->getGameWorldRect().size.width, wide ? 2880 : 1920);
        EXPECT_EQ(scene->getGlobalGravity(), engine::Vec2(0, -9.8f));
        EXPECT_EQ(scene->getBackgroundColor(), engine::Color4F(0, 63 / 255.0f, 127 / 255.0f, 1));
        EXPECT_EQ(scene->getBackUINode()->getName(), "BackUI");
        EXPECT_EQ(scene->getUINode()->getName(), "UI");
        EXPECT_EQ(scene->getChildrenWithTags({"solid"}, true)->count(), 2u);
        // The rock keeps its position on both screens, while the marker below has one for each, to
        // which the design offset is added.
        EXPECT_EQ(scene->getChildNodeWithName("rock")->getPosition(), engine::Vec2(720, 32));
        const engine::Vec2 marker = scene->getChildNodeWithName("marker")->getPosition();
        EXPECT_NEAR(marker.x, (wide ? 864 : 96) + scene->getDesignOffset().x, 1e-3);
        EXPECT_NE(dynamic_cast<LevelNodeProtocol*>(scene->getChildNodeWithName("marker"))->getUserProperty(), nullptr);
        auto* car = dynamic_cast<LevelAsset*>(scene->getChildNodeWithName("car"));
        ASSERT_NE(car, nullptr);
        // The asset answers for its own parts: its child and its traced fixture are asked from it
        // and not from the scene.
        EXPECT_NE(car->getChildNodeWithName("wheel"), nullptr);
        EXPECT_NE(car->tracedFixturesWithUUID("fixture-1"), nullptr);
    }
}

TEST_F(LevelSceneLoadTest, RootNodesAreFoundAtAnyDepthThroughLevelNodes) {
    LevelScene* scene = loadLevel(
        "Levels/roots.lvplist",
        levelDocument(nodeDict("LevelNode", entry("name", "holder"),
                               nodeDict("LevelGameWorldNode", entry("name", "world"))) +
                      nodeDict("LevelUINode", entry("name", "ui1") + entry("generalPosition", "{0.5,0.5}")) +
                      nodeDict("LevelUINode", entry("name", "ui2")) + nodeDict("LevelBackUINode", entry("name", "back"))));
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_EQ(scene->getGameWorldNode()->getName(), "world");
    // With two UI nodes in the file, the first in document order is the one returned.
    EXPECT_EQ(scene->getUINode()->getName(), "ui1");
    // As with the game world, the general position in the file is not applied.
    EXPECT_EQ(scene->getUINode()->getPosition(), engine::Vec2());
    EXPECT_EQ(scene->getBackUINode()->getName(), "back");

    // Below a plain engine node a root node is not found.
    engine::RefPtr<LevelScene> bare = new LevelScene();
    // The RefPtr holds its own reference, so the one that came with new is given up here and the
    // scene goes away with the RefPtr.
    bare->release();
    bare->init();
    engine::Node* plain = engine::Node::create();
    bare->addChild(plain);
    // Used for two nodes: first below the plain node, then directly below the scene.
    LevelDictionary* ui = LevelDictionary::createWithDocument("<plist>" + nodeDict("LevelUINode") + "</plist>");
    // Makes sure the node was really created, so that the null answers below are due to the
    // search.
    ASSERT_NE(LevelUINode::nodeWithDictionary(ui, plain), nullptr);
    EXPECT_EQ(bare->getUINode(), nullptr);
    EXPECT_EQ(bare->getGameWorldNode(), nullptr);
    // Without a game world there is no physics world either; the getters then answer null or zero
    // instead of failing.
    EXPECT_EQ(bare->getBox2dWorld(), nullptr);
    EXPECT_EQ(bare->getGlobalGravity(), engine::Vec2());
    // Found once one exists, without a stale answer cached before.
    LevelUINode::nodeWithDictionary(ui, bare);
    EXPECT_NE(bare->getUINode(), nullptr);
}

} // namespace
