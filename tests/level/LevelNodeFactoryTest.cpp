/*
 * Checks how level dictionaries become nodes: the choice of creation function, the late-loading
 * pass and the nesting limit. Each loading test writes a small level file and opens it with a
 * scene whose subclass hook hands out the test's own node classes. Those classes append to a
 * shared journal as they are built and late-loaded, so the order of events can be compared as a
 * list. Messages for refused or unknown nodes are read from the text the fixture captured.
 */
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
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
using ::testing::ElementsAre;

// Points at the running test's journal between SetUp and TearDown. The node classes write through
// it without a null check, so they must not be built or late-loaded outside that span.
std::vector<std::string>* gJournal = nullptr;

// Records each node built, to show when the late pass runs.
class JournalNode : public LevelNode {
public:
    static engine::Node* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
        return levelCreate<JournalNode>(&JournalNode::initWithDictionary, dictionary, parent);
    }
    // The base initialiser runs first because the name written to the journal comes from the
    // dictionary it reads. A node whose base initialiser fails leaves no entry.
    bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) override {
        if (!LevelNode::initWithDictionary(dictionary, parent)) return false;
        gJournal->push_back("built " + getName());
        return true;
    }
    // This class does not override waitsForLateLoading, so loading "a" and "b" from a file writes
    // no "late" line for them. The method runs for a node that was registered by hand.
    bool lateLoading() override {
        gJournal->push_back("late " + getName());
        return true;
    }
};

// A node that, like a joint node, can only finish once the level exists.
class LateNode : public LevelNode {
public:
    static engine::Node* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
        return levelCreate<LateNode>(&LateNode::initWithDictionary, dictionary, parent);
    }
    // Answering true gets the node registered for the late pass while the tree is still being
    // built.
    bool waitsForLateLoading() const override { return true; }
    bool lateLoading() override {
        gJournal->push_back("late " + getName());
        // The check for the name keeps the pass finite: one node adds one more, and "joiner" adds
        // none. It is set up with initWithName, which bypasses the overridden dictionary
        // initialiser, so it has no "built" line.
        if (getName() == "first") {
            // Registered during the pass: visited in the same pass.
            LevelScene::levelSceneOf(this)->addLateLoadingNode(
                levelCreate<JournalNode>(&JournalNode::initWithName, "joiner"));
        }
        return true;
    }
};

// The game's side of the subclass hook.
class SubclassingScene : public LevelScene {
public:
    // There are two ways to give nothing. An empty function means the hook has no answer and the
    // node's own type is used, while "Failing" returns a callable that yields null, which counts
    // as an answer and ends in no node.
    LevelNodeCreationFunction createNodeObjectForSubclassWithName(std::string subclass, std::string nodeType) override {
        asked.push_back(subclass + "/" + nodeType);
        if (subclass == "Late") return &LateNode::nodeWithDictionary;
        if (subclass == "Journal") return &JournalNode::nodeWithDictionary;
        if (subclass == "Failing") return [](LevelDictionary*, engine::Node*) -> engine::Node* { return nullptr; };
        return {};
    }
    std::vector<std::string> asked;
};

class LevelNodeFactoryTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Has to be set before a test loads a level, since nodes write to the journal during
        // loading.
        gJournal = &journal;
    }
    void TearDown() override {
        gJournal = nullptr;
        LevelFixture::TearDown();
    }
    // Creates the scene as a SubclassingScene because the hook is a virtual method of the scene.
    // The given children are placed inside one game world node.
    SubclassingScene* load(const std::string& worldChildren, const std::string& path = "Levels/factory.lvplist") {
        writeFile(path, levelDocument(nodeDict("LevelGameWorldNode", entry("name", "world"), worldChildren)));
        return levelCreate<SubclassingScene>(&SubclassingScene::initWithContentOfFile, path);
    }
    // An empty subclass leaves the key out altogether.
    static std::string typed(const std::string& nodeType, const std::string& name, const std::string& subclass = "") {
        return nodeDict(nodeType, entry("name", name) +
                                      (subclass.empty() ? std::string() : entry("subclassNodeType", subclass)));
    }
    std::vector<std::string> journal;
};

TEST_F(LevelNodeFactoryTest, UnknownTypesPrintTheirNameAndMakeNothing) {
    SubclassingScene* scene =
        load(typed("LevelSPRITE", "wrongcase") + "<dict>" + entry("name", "typeless") + "</dict>" +
             typed("LevelNode", "kept"));
    ASSERT_NE(scene, nullptr) << printed;
    // Type names are case-sensitive, and a dictionary without a type is reported with an empty
    // name after the space. Neither stops the load: the sibling after them is still built.
    EXPECT_EQ(printed, "UNKNOWN NODE TYPE LevelSPRITE\nUNKNOWN NODE TYPE \n");
    EXPECT_EQ(scene->getGameWorldNode()->getChildrenCount(), 1u);
    EXPECT_NE(scene->getChildNodeWithName("kept"), nullptr);
}

TEST_F(LevelNodeFactoryTest, TheSubclassHookIsAskedOnlyForANamedSubclass) {
    SubclassingScene* scene = load(typed("LevelNode", "plain", "") + typed("LevelNode", "journal", "Journal") +
                                   typed("LevelNode", "fallback", "Unknown") + typed("LevelNode", "none", "Failing"));
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_THAT(scene->asked, ElementsAre("Journal/LevelNode", "Unknown/LevelNode", "Failing/LevelNode"));
    EXPECT_NE(dynamic_cast<JournalNode*>(scene->getChildNodeWithName("journal")), nullptr);
    // A hook without an answer warns once and the node is built by its type.
    EXPECT_EQ(printed, "\n\nWARNING: Expected a class of type Unknown subclassed from LevelNode but nothing was "
                       "returned. Check your \"createNodeObjectForSubclassWithName\" method and make sure you return "
                       "a valid creation function.\n\n");
    EXPECT_NE(dynamic_cast<LevelNode*>(scene->getChildNodeWithName("fallback")), nullptr);
    // A creation function that makes nothing leaves nothing, with no fallback.
    EXPECT_EQ(scene->getChildNodeWithName("none"), nullptr);
}

TEST_F(LevelNodeFactoryTest, LateLoadingRunsOnceAfterTheWholeTree) {
    SubclassingScene* scene = load(typed("LevelNode", "first", "Late") + typed("LevelNode", "a", "Journal") +
                                   nodeDict("LevelNode", entry("name", "group"),
                                            typed("LevelNode", "second", "Late") + typed("LevelNode", "b", "Journal")));
    ASSERT_NE(scene, nullptr) << printed;
    // Nodes waiting for the level are registered as they are built; every
    // other node exists before the first of them runs. "joiner" was
    // registered during the pass, which reaches it too.
    EXPECT_THAT(journal, ElementsAre("built a", "built b", "late first", "late second", "late joiner"));
    EXPECT_NE(scene->getChildNodeWithName("second"), nullptr);
    // A node registered after loading waits in a list that no pass runs; the
    // scene releases it when it goes.
    engine::RefPtr<SubclassingScene> owner = scene;
    engine::RefPtr<engine::Node> later = LevelNode::createWithName("later");
    scene->addLateLoadingNode(later);
    // Draining drops the pending autorelease references, which leaves two: the one held by "later"
    // and the one held by the scene's list.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(later->getReferenceCount(), 2u);
    // Dropping the last owner destroys the scene and with it the list's reference. The journal
    // stays at five entries, so no late pass runs on the way out.
    owner = nullptr;
    EXPECT_EQ(later->getReferenceCount(), 1u);
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(LevelNodeFactoryTest, NodesBelowParentsOutsideALevelSceneAreBuiltByType) {
    // This parent has no level scene above it, so there is no hook to ask. The subclass "Journal"
    // is passed over without a warning and the plain type is built.
    engine::RefPtr<engine::Node> loose = engine::Node::create();
    LevelDictionary* dictionary = LevelDictionary::createWithDocument(
        "<plist>" + typed("LevelNode", "loose", "Journal") + "</plist>");
    ASSERT_NE(dictionary, nullptr);
    engine::Node* node = LevelNodeProtocol::createLevelNodeWithDictionary(dictionary, loose);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(dynamic_cast<JournalNode*>(node), nullptr);
    EXPECT_EQ(node->getParent(), loose.get());
    EXPECT_EQ(printed, "");
    EXPECT_EQ(LevelNodeProtocol::createLevelNodeWithDictionary(nullptr, loose), nullptr);
    EXPECT_EQ(LevelNodeProtocol::createLevelNodeWithDictionary(dictionary, nullptr), nullptr);
}

TEST_F(LevelNodeFactoryTest, NestingDeeperThanAnyRealFileIsRefused) {
    std::string nested;
    // Builds from the inside out: n100 is wrapped first and n1 last, so n1 ends up as the
    // outermost node.
    for (int depth = 100; depth >= 1; --depth) {
        nested = nodeDict("LevelNode", entry("name", "n" + std::to_string(depth)), nested);
    }
    SubclassingScene* scene = load(nested);
    ASSERT_NE(scene, nullptr) << printed;
    // The world is level 1 and n1 is level 2, so n63 is level 64 and n64 would be level 65. The
    // message appears once, because the nodes below n64 are dropped with it and are not visited.
    EXPECT_EQ(printed, "\nERROR: Level nodes are nested deeper than 64 levels. The node of type LevelNode and its "
                       "children were not loaded.\n");
    // The game world node is the first level; 63 more fit below it.
    EXPECT_NE(scene->getChildNodeWithName("n63"), nullptr);
    EXPECT_EQ(scene->getChildNodeWithName("n64"), nullptr);
}

} // namespace
