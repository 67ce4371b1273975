/*
 * Checks what loaded nodes share: the common keys, placement on the screen, searches through the
 * tree, kind tests and user property objects. Each test describes a level as text, loads it
 * through the fixture and then finds nodes by name, UUID, tag or type to inspect them. Placement
 * depends on the screen, so those tests set its size before loading. The search tests share one
 * tree, which also holds a plain engine node to show where the walks stop.
 */
#include "level/LevelGameWorldNode.h"
#include "level/LevelNode.h"
#include "level/LevelRootLayerNode.h"
#include "level/LevelScene.h"
#include "level/LevelUserProperties.h"

#include "tests/level/support/LevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using level::testing::entry;
using level::testing::LevelFixture;
using level::testing::levelDocument;
using level::testing::nodeDict;
using ::testing::ElementsAre;

// Keeps the order of the array, so the tests can compare the order of a search as well as its
// matches. The cast is unchecked: the array may hold engine nodes and nothing else.
std::vector<std::string> names(const engine::Array* nodes) {
    std::vector<std::string> out;
    for (const engine::Ref* node : *nodes) out.push_back(static_cast<const engine::Node*>(node)->getName());
    return out;
}

// An empty list still writes the key, with an empty array under it.
std::string tags(const std::vector<std::string>& values) {
    std::string out = "<key>tags</key><array>";
    for (const std::string& value : values) out += "<string>" + value + "</string>";
    return out + "</array>";
}

class LevelNodeProtocolTest : public LevelFixture {};

TEST_F(LevelNodeProtocolTest, CommonKeysReachTheNode) {
    LevelScene* scene = loadLevel(
        "Levels/keys.lvplist",
        levelDocument(nodeDict("LevelGameWorldNode", entry("name", "world"),
                               nodeDict("LevelNode", entry("name", "n") + entry("uuid", "u-1") + tags({"a", "b"}) +
                                                         entry("size", "{10,20}") +
                                                         entry("colorOverlay", "{{1,0.5},{0,1}}") +
                                                         "<key>alpha</key><real>127.9</real>" +
                                                         "<key>rotation</key><real>30</real>" +
                                                         "<key>zOrder</key><integer>-3</integer>" +
                                                         entry("scale", "{2,0.5}") + entry("anchor", "{0.5,0.2}")) +
                                   nodeDict("LevelNode", entry("name", "loud") + "<key>alpha</key><real>256</real>") +
                                   nodeDict("LevelNode", entry("name", "bare")))));
    ASSERT_NE(scene, nullptr) << printed;
    auto* node = dynamic_cast<LevelNode*>(scene->getChildNodeWithName("n"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getUuid(), "u-1");
    EXPECT_THAT(node->getTags(), ElementsAre("a", "b"));
    EXPECT_TRUE(node->containsTag("a"));
    EXPECT_FALSE(node->containsTag("A"));
    EXPECT_EQ(node->getContentSize(), engine::Size(10, 20));
    // Colour parts are scaled to 255 and cut, not rounded: 0.5 * 255 = 127.5 becomes 127. The
    // fourth number of the text does not reach the opacity, which follows the "alpha" key.
    EXPECT_EQ(node->getColor(), (engine::Color3B{255, 127, 0}));
    EXPECT_EQ(node->getOpacity(), 127);  // truncated
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getLocalZOrder(), -3);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    // The file measures the anchor from the top, the engine from the bottom: 1 - 0.2 = 0.8.
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.8f));  // y flipped
    // 256 is full, not wrapped to transparent.
    EXPECT_EQ(scene->getChildNodeWithName("loud")->getOpacity(), 255);
    // Absent keys leave usable defaults: empty text, no tags, no property object and full opacity.
    auto* bare = dynamic_cast<LevelNode*>(scene->getChildNodeWithName("bare"));
    EXPECT_EQ(bare->getUuid(), "");
    EXPECT_TRUE(bare->getTags().empty());
    EXPECT_EQ(bare->getUserProperty(), nullptr);
    EXPECT_EQ(bare->getOpacity(), 255);
}

TEST_F(LevelNodeProtocolTest, TopLevelNodesSitOnTheDesignAreaNestedOnesOnTheirParentsCentre) {
    // Positions are worked out while the level loads, so the screen must be set first. The height
    // of 640 makes the design width 1280 * 640 / 720 = 1137.78, and the 960 wide design area is
    // centred in it: (1137.78 - 960) / 2 = 88.89.
    setScreen(1280, 720);  // design 1138x640, appended origin (88.89, 0)
    LevelScene* scene = loadLevel(
        "Levels/place.lvplist",
        levelDocument(nodeDict("LevelGameWorldNode", "",
                               nodeDict("LevelNode", entry("name", "top") + entry("generalPosition", "{0.5,0.5}") +
                                                         entry("size", "{100,50}"),
                                        nodeDict("LevelNode", entry("name", "nested") +
                                                                  entry("generalPosition", "{0,0}")) +
                                            nodeDict("LevelNode", entry("name", "right") +
                                                                      entry("generalPosition", "{0.25,0.5}")))) +
                      nodeDict("LevelNode", entry("name", "scene") + entry("generalPosition", "{0,0}")) +
                      nodeDict("LevelUINode", entry("generalPosition", "{0.5,0.5}"),
                               nodeDict("LevelNode", entry("name", "ui") + entry("generalPosition", "{1,1}")))));
    ASSERT_NE(scene, nullptr) << printed;
    const engine::Vec2 offset = scene->getDesignOffset();
    EXPECT_NEAR(offset.x, 88.89f, 0.01f);
    // For a top-level node, x is 960 * 0.5 + 88.89 = 568.89 and y is 640 - 640 * 0.5 = 320. File
    // positions are fractions of the design area with y counted downwards.
    const engine::Vec2 top = scene->getChildNodeWithName("top")->getPosition();
    EXPECT_NEAR(top.x, 568.89f, 0.01f);
    EXPECT_FLOAT_EQ(top.y, 320);
    // {0,0} is the centre of the 100 by 50 parent, not its corner, and the screen offset is not
    // added a second time for nested nodes.
    EXPECT_EQ(scene->getChildNodeWithName("nested")->getPosition(), engine::Vec2(50, 25));
    // Relative to the parent's centre: x = 960 * 0.25 + 50, y = 50 - 640 * 0.5 - 25.
    EXPECT_EQ(scene->getChildNodeWithName("right")->getPosition(), engine::Vec2(290, -295));
    // A node directly under the scene is placed like one under the game world. {0,0} is the
    // upper-left corner of the design area, so y is 640.
    EXPECT_NEAR(scene->getChildNodeWithName("scene")->getPosition().x, offset.x, 1e-3);
    EXPECT_FLOAT_EQ(scene->getChildNodeWithName("scene")->getPosition().y, 640);
    // The UI node stays at the origin; its children sit on the design area.
    EXPECT_EQ(scene->getUINode()->getPosition(), engine::Vec2());
    // {1,1} is the lower-right corner: x is 960 plus the offset and y is 640 - 640 = 0.
    EXPECT_NEAR(scene->getChildNodeWithName("ui")->getPosition().x, 960 + offset.x, 1e-3);
    EXPECT_FLOAT_EQ(scene->getChildNodeWithName("ui")->getPosition().y, 0);
}

TEST_F(LevelNodeProtocolTest, ThisScreensDevicePositionReplacesTheGeneralOne) {
    setScreen(1280, 720);
    // Holds an entry for the screen set above and one for another screen, so a wrong choice would
    // show up in the position.
    const std::string positions = "<key>devicePositions</key><dict>" + entry("1280x720", "{0,1}") +
                                  entry("2048x1536", "{1,1}") + "</dict>";
    const std::string others = "<key>devicePositions</key><dict>" + entry("2048x1536", "{1,1}") + "</dict>";
    // An entry that matches the screen but has empty text counts as no entry, so the general
    // position stays in force.
    const std::string emptyText = "<key>devicePositions</key><dict>" + entry("1280x720", "") + "</dict>";
    LevelScene* scene = loadLevel(
        "Levels/screens.lvplist",
        levelDocument(nodeDict(
            "LevelGameWorldNode", "",
            nodeDict("LevelNode", entry("name", "mine") + entry("generalPosition", "{0.5,0.5}") + positions) +
                nodeDict("LevelNode", entry("name", "others") + entry("generalPosition", "{0.5,0.5}") + others) +
                nodeDict("LevelNode", entry("name", "empty") + entry("generalPosition", "{0.5,0.5}") + emptyText) +
                nodeDict("LevelNode", entry("name", "unplaced") + positions))));
    ASSERT_NE(scene, nullptr) << printed;
    const float ox = scene->getDesignOffset().x;
    // {0,1} is the lower-left corner of the design area: x is the offset alone and y is 640 - 640
    // = 0.
    EXPECT_NEAR(scene->getChildNodeWithName("mine")->getPosition().x, ox, 1e-3);
    EXPECT_FLOAT_EQ(scene->getChildNodeWithName("mine")->getPosition().y, 0);
    // With no entry for this screen the general {0.5,0.5} stays, which gives 960 * 0.5 = 480 plus
    // the offset.
    EXPECT_NEAR(scene->getChildNodeWithName("others")->getPosition().x, 480 + ox, 1e-3);
    EXPECT_NEAR(scene->getChildNodeWithName("empty")->getPosition().x, 480 + ox, 1e-3);
    // Without "generalPosition" the device positions are not read.
    EXPECT_EQ(scene->getChildNodeWithName("unplaced")->getPosition(), engine::Vec2());
}

// world > [a (tags a,b,c) > [deep (tags a)], b (tags c,d)], plain engine node > [hidden]
class SearchTree : public LevelNodeProtocolTest {
protected:
    // Both nodes named "twin" need their different UUIDs, "deep" and "ub", as that is how the
    // tests tell them apart.
    void SetUp() override {
        LevelNodeProtocolTest::SetUp();
        scene = loadLevel(
            "Levels/search.lvplist",
            levelDocument(nodeDict(
                "LevelGameWorldNode", entry("name", "world"),
                nodeDict("LevelNode", entry("name", "a") + entry("uuid", "ua") + tags({"a", "b", "c"}),
                         nodeDict("LevelNode", entry("name", "twin") + entry("uuid", "deep") + tags({"a"}))) +
                    nodeDict("LevelNode", entry("name", "twin") + entry("uuid", "ub") + tags({"c", "d"})))));
        ASSERT_NE(scene, nullptr) << printed;
        // The plain node is added by hand after loading. It has no level part, so the level node
        // below it is in the tree but out of reach of the searches.
        engine::Node* plain = engine::Node::create();
        LevelNode* hidden = LevelNode::createWithName("hidden");
        hidden->setUuid("uh");
        plain->addChild(hidden);
        scene->getGameWorldNode()->addChild(plain);
    }
    LevelScene* scene = nullptr;
};

TEST_F(SearchTree, NameAndUuidSearchesGoDepthFirstThroughLevelNodesOnly) {
    // The first match in depth-first, parent-before-children order wins.
    EXPECT_EQ(dynamic_cast<LevelNode*>(scene->getChildNodeWithName("twin"))->getUuid(), "deep");
    // The second "twin" can be reached by its UUID, although a search by name stops at the first.
    EXPECT_EQ(scene->getChildNodeWithUUID("ub")->getName(), "twin");
    // "hidden" does exist in the tree. It is not found because the walk does not go down through
    // the plain engine node above it.
    EXPECT_EQ(scene->getChildNodeWithName("hidden"), nullptr);
    EXPECT_EQ(scene->getChildNodeWithUUID("uh"), nullptr);
    EXPECT_EQ(scene->getChildNodeWithName("nobody"), nullptr);
}

TEST_F(SearchTree, TagSearches) {
    // With true one shared tag is enough; with false a node must carry each tag asked for. No node
    // has both "a" and "d", so that search gives an empty array rather than null.
    EXPECT_THAT(names(scene->getChildrenWithTags({"a"}, true)), ElementsAre("a", "twin"));
    EXPECT_THAT(names(scene->getChildrenWithTags({"a", "c"}, false)), ElementsAre("a"));
    EXPECT_THAT(names(scene->getChildrenWithTags({"a", "d"}, false)), ElementsAre());
    // The result follows the tree, not the order of the tags asked for. Node "a" carries both tags
    // and is still listed once.
    EXPECT_THAT(names(scene->getChildrenWithTags({"c", "a"}, true)), ElementsAre("a", "twin", "twin"));
    EXPECT_EQ(scene->getChildrenWithTags({"c"}, true)->count(), 2u);
}

// The five engine nodes are the world, "a", both twins and the plain node. The scene itself is not
// in its own result, and "hidden" is missing because it lies below the plain node.
TEST_F(SearchTree, TypeSearchesListEachBeforeItsDescendants) {
    EXPECT_THAT(names(scene->getChildrenOfType<LevelNode>()), ElementsAre("a", "twin", "twin"));
    EXPECT_THAT(names(scene->getChildrenOfType<LevelGameWorldNode>()), ElementsAre("world"));
    // Every engine child counts for the engine node type, but the walk stops at plain nodes.
    EXPECT_EQ(scene->getChildrenOfType<engine::Node>()->count(), 5u);
}

TEST_F(SearchTree, WorldDirtyMarksReachEveryLevelNodeBelow) {
    auto* a = dynamic_cast<LevelNode*>(scene->getChildNodeWithName("a"));
    // The mark goes down from "a" to its child "deep". The node "ub" is a sibling of "a" and stays
    // clean.
    a->markAsB2WorldDirty();
    EXPECT_TRUE(a->isB2WorldDirty());
    EXPECT_TRUE(dynamic_cast<LevelNode*>(scene->getChildNodeWithUUID("deep"))->isB2WorldDirty());
    EXPECT_FALSE(dynamic_cast<LevelNode*>(scene->getChildNodeWithUUID("ub"))->isB2WorldDirty());
}

TEST_F(LevelNodeProtocolTest, KindTestsAnswerInTheirOwnClassOnly) {
    LevelScene* scene = loadLevel("Levels/kinds.lvplist",
                                  levelDocument(nodeDict("LevelGameWorldNode", "", nodeDict("LevelNode")) +
                                                nodeDict("LevelUINode") + nodeDict("LevelBackUINode")));
    ASSERT_NE(scene, nullptr) << printed;
    // The kind tests are asked through the protocol type, so the answers come from the class of
    // the object behind the pointer.
    const LevelNodeProtocol* world = LevelNodeProtocol::LevelGetNodeProtocol(scene->getGameWorldNode());
    const LevelNodeProtocol* ui = LevelNodeProtocol::LevelGetNodeProtocol(scene->getUINode());
    const LevelNodeProtocol* back = LevelNodeProtocol::LevelGetNodeProtocol(scene->getBackUINode());
    const LevelNodeProtocol* node =
        LevelNodeProtocol::LevelGetNodeProtocol(scene->getGameWorldNode()->getChildren().at(0));
    EXPECT_TRUE(scene->isScene() && world->isGameWorldNode() && ui->isUINode() && back->isBackUINode() &&
                node->isNode());
    // The scene needs the cast because a braced list in a range loop must have a single element
    // type, and the other four are already protocol pointers.
    for (const LevelNodeProtocol* p : {static_cast<const LevelNodeProtocol*>(scene), world, ui, back, node}) {
        EXPECT_FALSE(p->isJoint());
        EXPECT_FALSE(p->isLevelWeldJointNode());
        EXPECT_FALSE(p->isSprite());
    }
    EXPECT_FALSE(world->isNode() || node->isGameWorldNode() || ui->isBackUINode() || back->isUINode());
    // A plain engine node has no protocol part, so the result is null. A null input to the reverse
    // lookup gives null as well.
    EXPECT_EQ(LevelNodeProtocol::LevelGetNodeProtocol(engine::Node::create()), nullptr);
    EXPECT_EQ(LevelNodeProtocol::LevelGetNode(nullptr), nullptr);
    // Going from node to protocol and back returns the same object.
    EXPECT_EQ(LevelNodeProtocol::LevelGetNode(world), scene->getGameWorldNode());
}

TEST_F(LevelNodeProtocolTest, UserPropertyObjectsFromTheirClassNames) {
    // Writes the info dictionary even when it has no entries. An empty one is enough to get an
    // object, as "smoke", "pollen" and "radial" show, while a missing one is not.
    const auto withProperty = [](const std::string& name, const std::string& className, const std::string& info) {
        return nodeDict("LevelNode", entry("name", name) + entry("userPropertyName", className) +
                                         "<key>userPropertyInfo</key><dict>" + info + "</dict>");
    };
    LevelScene* scene = loadLevel(
        "Levels/properties.lvplist",
        levelDocument(nodeDict(
            "LevelGameWorldNode", "",
            withProperty("middle", "MiddleLayer",
                         "<key>isFirstLayer</key><true/><key>number</key><integer>3</integer>"
                         "<key>isLastLayer</key><true/>") +
                withProperty("last", "MiddleLayer", entry("isLastlLayer", "1") + entry("isFirstLayer", "false")) +
                withProperty("top", "TopLayer", entry("isSecondLayer", "true") + entry("isFirstLayer", "0")) +
                withProperty("hero", "MainHero", entry("gravity", "9.5") + entry("speedupTime", "2")) +
                withProperty("camera", "CameraTarget", entry("minDistanceFromHero", "40")) +
                withProperty("bubbles", "BubblesParticle", entry("isOn", "true")) +
                withProperty("smoke", "SmokeParticle", "") + withProperty("pollen", "PollenParticle", "") +
                withProperty("radial", "RadialParticle", "") + withProperty("case", "middleLayer", "") +
                nodeDict("LevelNode", entry("name", "infoless") + entry("userPropertyName", "TopLayer")))));
    ASSERT_NE(scene, nullptr) << printed;
    // Casts the node that was found to its protocol part, where the property object is kept. The
    // name passed in must belong to a loaded node.
    const auto property = [&](const std::string& name) {
        return dynamic_cast<LevelNodeProtocol*>(scene->getChildNodeWithName(name))->getUserProperty();
    };
    auto* middle = dynamic_cast<MiddleLayer*>(property("middle"));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->getClassName(), "MiddleLayer");
    EXPECT_TRUE(middle->getIsFirstLayer());
    EXPECT_FALSE(middle->getIsLastlLayer());  // "isLastLayer" is not its key
    EXPECT_FLOAT_EQ(middle->getNumber(), 3);
    // The property object knows the node it was made for.
    EXPECT_EQ(middle->getNode(), scene->getChildNodeWithName("middle"));
    auto* last = dynamic_cast<MiddleLayer*>(property("last"));
    // Flags may also come as text: "1" and "true" are read as true, "0" and "false" as false.
    EXPECT_TRUE(last->getIsLastlLayer());
    EXPECT_FALSE(last->getIsFirstLayer());
    auto* top = dynamic_cast<TopLayer*>(property("top"));
    EXPECT_TRUE(top->getIsSecondLayer());
    EXPECT_FALSE(top->getIsFirstLayer());
    auto* hero = dynamic_cast<MainHero*>(property("hero"));
    // Numbers given as text are parsed, and a number without a key, such as the horizontal speed,
    // stays at 0.
    EXPECT_FLOAT_EQ(hero->getGravity(), 9.5f);
    EXPECT_FLOAT_EQ(hero->getSpeedupTime(), 2);
    EXPECT_FLOAT_EQ(hero->getHorizontalSpeed(), 0);
    EXPECT_FLOAT_EQ(dynamic_cast<CameraTarget*>(property("camera"))->getMinDistanceFromHero(), 40);
    EXPECT_TRUE(dynamic_cast<BubblesParticle*>(property("bubbles"))->getIsOn());
    EXPECT_EQ(property("smoke")->getClassName(), "SmokeParticle");
    EXPECT_EQ(property("pollen")->getClassName(), "PollenParticle");
    EXPECT_EQ(property("radial")->getClassName(), "RadialParticle");
    EXPECT_EQ(property("case"), nullptr);      // names are case-sensitive
    EXPECT_EQ(property("infoless"), nullptr);  // no "userPropertyInfo", no object
    // An unknown class name and a missing info dictionary both pass without a message.
    EXPECT_EQ(printed, "");
}

} // namespace
