/*
 * Checks asset nodes, which take their children from a separate asset file, along with transform
 * setters, nodes made by name and a scene's body descriptions by sprite name. Most tests write
 * small property lists, build a scene from them through load() and then look at the nodes, the
 * logged text or a journal. The journal is filled by recording nodes, which a scene builds for the
 * subclass name "Recording" and which write through one global pointer. That pointer is set only
 * between SetUp and TearDown, so recording nodes must be built and moved within a test.
 */
#include "level/LevelAsset.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelGameWorldNode.h"
#include "level/LevelNode.h"
#include "level/LevelScene.h"

#include "engine/base/RefPtr.h"
#include "tests/level/support/LevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using level::testing::entry;
using level::testing::LevelFixture;
using level::testing::levelDocument;
using level::testing::nodeDict;
using level::testing::plist;
using ::testing::ElementsAre;

// Points at the running test's journal and is null otherwise; the recording nodes use it without a
// check.
std::vector<std::string>* gJournal = nullptr;

// Records its own setter calls and, when built, the game world's transform.
class RecordingNode : public LevelNode {
public:
    // Has the signature a scene needs for a node creation function, so RecordingScene can hand out
    // its address.
    static engine::Node* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
        return levelCreate<RecordingNode>(&RecordingNode::initWithDictionary, dictionary, parent);
    }
    // The base goes first, since the entry needs the name it reads from the dictionary; if it
    // fails, nothing is recorded. The world is read during the build, so the entry keeps the
    // transform the node saw then, even if it changes afterwards.
    bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) override {
        if (!LevelNode::initWithDictionary(dictionary, parent)) return false;
        const engine::Node* world = LevelScene::levelSceneOf(this)->getGameWorldNode();
        // std::to_string writes floats with six decimals, so a scale of 1 is recorded as
        // "1.000000" and expected texts must spell it that way.
        gJournal->push_back("built " + getName() + " in world at scale " + std::to_string(world->getScale()) +
                            " x " + std::to_string(world->getPosition().x));
        return true;
    }
    // This setter and the three below record first and then call the base, so the node still moves
    // as a plain one would.
    void setPosition(const engine::Vec2& position) override {
        gJournal->push_back("position " + getName());
        LevelNode::setPosition(position);
    }
    void setScaleX(float scale) override {
        gJournal->push_back("scaleX " + getName());
        LevelNode::setScaleX(scale);
    }
    void setScaleY(float scale) override {
        gJournal->push_back("scaleY " + getName());
        LevelNode::setScaleY(scale);
    }
    void setRotation(float degrees) override {
        gJournal->push_back("rotation " + getName());
        LevelNode::setRotation(degrees);
    }
};

// Supplies the recording class to the loader; a subclass name other than "Recording" gets an empty
// function.
class RecordingScene : public LevelScene {
public:
    LevelNodeCreationFunction createNodeObjectForSubclassWithName(std::string subclass, std::string) override {
        if (subclass == "Recording") return &RecordingNode::nodeWithDictionary;
        return {};
    }
};

// The node's type stays "LevelNode"; the subclassNodeType entry is what leads the scene to
// RecordingNode. Further entries in keys land in the same dictionary.
std::string recording(const std::string& name, const std::string& keys = "") {
    return nodeDict("LevelNode", entry("name", name) + entry("subclassNodeType", "Recording") + keys);
}

class LevelAssetTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        gJournal = &journal;
    }
    // Undone in the reverse order of SetUp. The scene itself lives on until the fixture is
    // destroyed, so from here on no setter of a recording node may run.
    void TearDown() override {
        gJournal = nullptr;
        LevelFixture::TearDown();
    }
    // Wraps the given nodes in a game world node, the only top node of the document. The path is
    // the same for each call, so a second load overwrites the file and replaces the held scene.
    // The result is null when the scene can't be built, hence the assertion after each load.
    RecordingScene* load(const std::string& worldChildren) {
        const std::string path = "Levels/assets.lvplist";
        writeFile(path, levelDocument(nodeDict("LevelGameWorldNode", entry("name", "world"), worldChildren)));
        scene_ = levelCreate<RecordingScene>(&RecordingScene::initWithContentOfFile, path);
        return scene_;
    }
    // Adds ".plist" to the name the nodes use: "CarAsset.lvasset" is written to
    // Levels/CarAsset.lvasset.plist. The keys stand beside the children array at the top level of
    // the file.
    static void writeAsset(const std::string& assetFile, const std::string& children,
                           const std::string& keys = "") {
        writeFile("Levels/" + assetFile + ".plist", plist(keys + "<key>children</key><array>" + children + "</array>"));
    }
    // The children given here belong to the node's own dictionary, not to the asset file, which
    // lets a test tell the two sources apart.
    static std::string assetNode(const std::string& name, const std::string& assetFile,
                                 const std::string& children = "") {
        return nodeDict("LevelAsset",
                        entry("name", name) + entry("assetFile", assetFile) + entry("generalPosition", "{0.5,0.5}"),
                        children);
    }
    // Keeps the order of the children, so ElementsAre checks the order as well as the names.
    std::vector<std::string> childNames(const engine::Node* node) const {
        std::vector<std::string> names;
        for (const engine::Node* child : node->getChildren()) names.push_back(child->getName());
        return names;
    }

    std::vector<std::string> journal;
    // Keeps the scene alive while tests use the raw pointer from load(). Declared after the
    // journal, it is destroyed before it.
    engine::RefPtr<RecordingScene> scene_;
};

TEST_F(LevelAssetTest, AssetNodesBuildTheirAssetFilesChildren) {
    writeAsset("CarAsset.lvasset", nodeDict("LevelNode", entry("name", "wheel") + entry("generalPosition", "{0,0}")),
               "<key>tracedFixtures</key><dict><key>fx</key><array/></dict>");
    RecordingScene* scene = load(assetNode("car", "CarAsset.lvasset", nodeDict("LevelNode", entry("name", "own"))));
    ASSERT_NE(scene, nullptr) << printed;
    auto* car = dynamic_cast<LevelAsset*>(scene->getChildNodeWithName("car"));
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isAsset());
    EXPECT_TRUE(LevelAsset::isLevelAsset(car));
    EXPECT_THAT(childNames(car), ElementsAre("wheel"));  // the dictionary's own children are not built
    // The list stored under "fx" is empty and still gives a non-null answer: null stands for an
    // unknown key, not for an empty list.
    EXPECT_NE(car->tracedFixturesWithUUID("fx"), nullptr);
    EXPECT_EQ(car->tracedFixturesWithUUID("other"), nullptr);
    EXPECT_EQ(logged, "");
}

// Covers two ways to have no asset information: "ghost" names a file that doesn't exist,
// "fileless" names none. Both nodes are still built, and each logs one warning, in document order.
TEST_F(LevelAssetTest, AMissingAssetFileIsLoggedAndTheDictionarysChildrenStandIn) {
    RecordingScene* scene = load(assetNode("ghost", "GhostAsset.lvasset", nodeDict("LevelNode", entry("name", "own"))) +
                                 nodeDict("LevelAsset", entry("name", "fileless")));
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_THAT(childNames(scene->getChildNodeWithName("ghost")), ElementsAre("own"));
    EXPECT_EQ(logged, "WARNING: COULD NOT FIND INFORMATION FOR ASSET ghost. This usually means that the asset was "
                      "created but not saved. Check your level and in the Scene Navigator, click on the lock icon "
                      "next to the asset name."
                      "WARNING: COULD NOT FIND INFORMATION FOR ASSET fileless. This usually means that the asset was "
                      "created but not saved. Check your level and in the Scene Navigator, click on the lock icon "
                      "next to the asset name.");
    EXPECT_EQ(dynamic_cast<LevelAsset*>(scene->getChildNodeWithName("ghost"))->tracedFixturesWithUUID("fx"), nullptr);
}

TEST_F(LevelAssetTest, AssetFilesAreReadOncePerSceneAndAMissingOneIsRetried) {
    writeAsset("PickupAsset.lvasset", nodeDict("LevelNode", entry("name", "first version")));
    RecordingScene* scene = load(assetNode("one", "PickupAsset.lvasset"));
    ASSERT_NE(scene, nullptr) << printed;
    // Rewritten behind the scene's back: the scene keeps what it read.
    writeAsset("PickupAsset.lvasset", nodeDict("LevelNode", entry("name", "second version")));
    // The disk now holds the second version, so the name "first version" can only come from what
    // the scene kept when it built "one".
    LevelAsset* two = LevelAsset::createWithName("two", "PickupAsset.lvasset", scene->getGameWorldNode());
    ASSERT_NE(two, nullptr);
    EXPECT_THAT(childNames(two), ElementsAre("first version"));
    // Compares addresses: both calls must return the same kept object, not equal copies.
    EXPECT_EQ(scene->assetInfoForFile("PickupAsset.lvasset"), scene->assetInfoForFile("PickupAsset.lvasset"));

    // The failed lookup must leave nothing behind, or the file written next would not be found by
    // the same scene.
    EXPECT_EQ(scene->assetInfoForFile("LateAsset.lvasset"), nullptr);
    writeAsset("LateAsset.lvasset", nodeDict("LevelNode", entry("name", "late")));
    EXPECT_NE(scene->assetInfoForFile("LateAsset.lvasset"), nullptr);
    // A file that is there but unreadable is not kept either.
    writeFile("Levels/BrokenAsset.lvasset.plist", "<plist><dict>");
    EXPECT_EQ(scene->assetInfoForFile("BrokenAsset.lvasset"), nullptr);
    // An empty children array is still a readable asset, so the answer is non-null even though it
    // would build nothing.
    writeAsset("BrokenAsset.lvasset", "");
    EXPECT_NE(scene->assetInfoForFile("BrokenAsset.lvasset"), nullptr);
}

TEST_F(LevelAssetTest, AnAssetBuiltByNameSeesAnUntransformedWorld) {
    writeAsset("EnemyAsset.lvasset", recording("fin"));
    RecordingScene* scene = load("");
    ASSERT_NE(scene, nullptr) << printed;
    engine::Node* world = scene->getGameWorldNode();
    world->setScale(0.5f);
    world->setPosition(engine::Vec2(-300, 0));
    journal.clear();
    LevelAsset* enemy = LevelAsset::createWithName("enemy", "EnemyAsset.lvasset", world);
    ASSERT_NE(enemy, nullptr);
    // The world stood at scale 0.5 and x -300 when the call began, yet the child read 1 and 0
    // while being built. The transform is therefore neutral during the build and put back before
    // the call returns, as the next two checks confirm.
    EXPECT_THAT(journal, ElementsAre("built fin in world at scale 1.000000 x 0.000000"));
    EXPECT_EQ(world->getScale(), 0.5f);
    EXPECT_EQ(world->getPosition(), engine::Vec2(-300, 0));
    EXPECT_EQ(enemy->getName(), "enemy");
    EXPECT_EQ(enemy->getParent(), world);
    EXPECT_EQ(enemy->getUuid(), "");

    // Its asset file missing, it is not made and nothing is attached.
    const std::size_t children = world->getChildrenCount();
    // Differs from an asset node in a loaded document, which survives a missing file and logs a
    // warning: here the result is null and the log stays empty.
    EXPECT_EQ(LevelAsset::createWithName("nobody", "NobodyAsset.lvasset", world), nullptr);
    EXPECT_EQ(world->getChildrenCount(), children);
    EXPECT_EQ(world->getScale(), 0.5f);
    EXPECT_EQ(logged, "");
}

// The group is a plain node, so only its two children write to the journal. Their entries show
// which of their setters a change to the parent calls, and in which order.
TEST_F(LevelAssetTest, TransformSettersLetEachChildReapplyItsOwnValue) {
    RecordingScene* scene =
        load(nodeDict("LevelNode", entry("name", "group"), recording("first") + recording("second")));
    ASSERT_NE(scene, nullptr) << printed;
    auto* group = dynamic_cast<LevelNode*>(scene->getChildNodeWithName("group"));
    journal.clear();
    group->setPosition(engine::Vec2(10, 20));
    EXPECT_THAT(journal, ElementsAre("position first", "position second"));
    journal.clear();
    // The two-argument form makes the children reapply scaleX but not scaleY; setScaleY on its
    // own, further down, gives scaleY entries instead.
    group->setScale(2, 3);
    // The scale moves the children, so each puts its body where it now stands.
    EXPECT_THAT(journal, ElementsAre("scaleX first", "scaleX second", "position first", "position second"));
    EXPECT_EQ(group->getScaleX(), 2.0f);
    EXPECT_EQ(group->getScaleY(), 3.0f);
    journal.clear();
    group->setScaleY(4);
    group->setRotation(30);
    // The journal isn't cleared between the two calls: the first four entries come from setScaleY,
    // the last two from setRotation, which doesn't make the children reapply their positions.
    EXPECT_THAT(journal, ElementsAre("scaleY first", "scaleY second", "position first", "position second",
                                     "rotation first", "rotation second"));
    // The body-following setters touch the node alone.
    journal.clear();
    group->updatePosition(engine::Vec2(1, 2));
    group->updateRotation(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(group->getPosition(), engine::Vec2(1, 2));
    EXPECT_EQ(group->getRotation(), 5.0f);
}

// With neither dictionary nor parent, everything but the name keeps its default, and there is no
// physics body.
TEST_F(LevelAssetTest, ANodeMadeByNameCarriesOnlyItsName) {
    LevelNode* node = LevelNode::createWithName("LevelPhysicsTopBoundary");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "LevelPhysicsTopBoundary");
    EXPECT_EQ(node->getUuid(), "");
    EXPECT_TRUE(node->getTags().empty());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getPosition(), engine::Vec2());
    EXPECT_EQ(node->getBox2dBody(), nullptr);
    EXPECT_TRUE(node->isNode());
}

TEST_F(LevelAssetTest, SpriteBodyDescriptionsKeepTheFirstValuePerFrame) {
    RecordingScene* scene = load("");
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_FALSE(scene->hasEditorBodyInfoForImageFilePath("sheet.png"));
    // A null value marks the image as known without storing a description for the frame, so the
    // first check below turns true while the lookup still gives null.
    scene->setEditorBodyInfoForSpriteName("frame", "sheet.png", engine::Value());
    EXPECT_TRUE(scene->hasEditorBodyInfoForImageFilePath("sheet.png"));
    EXPECT_EQ(scene->getEditorBodyInfoForSpriteName("frame", "sheet.png"), nullptr);
    // The null value before this didn't count as the frame's first, so "first" is stored; "second"
    // then changes nothing.
    scene->setEditorBodyInfoForSpriteName("frame", "sheet.png", engine::Value("first"));
    scene->setEditorBodyInfoForSpriteName("frame", "sheet.png", engine::Value("second"));
    ASSERT_NE(scene->getEditorBodyInfoForSpriteName("frame", "sheet.png"), nullptr);
    EXPECT_EQ(*scene->getEditorBodyInfoForSpriteName("frame", "sheet.png"), engine::Value("first"));
    // Frame and image must both match: a known frame under another image, or another frame of a
    // known image, gives null.
    EXPECT_EQ(scene->getEditorBodyInfoForSpriteName("frame", "other.png"), nullptr);
    EXPECT_EQ(scene->getEditorBodyInfoForSpriteName("other", "sheet.png"), nullptr);
}

} // namespace
