/*
 * Exercises the scene tree: order and ownership of children, transforms and their versions,
 * drawing order, lifecycle hooks, scheduled callbacks, actions and inherited colour. Most tests
 * build a small tree by hand and call onEnter, visit or onExit directly instead of running a
 * scene. JournalNode writes its hooks and draws into a shared list, so a test can compare the
 * exact sequence across several nodes. Nodes come from create() with their reference in the
 * autorelease pool, so a test holds its roots in RefPtr and drains the pool where reference counts
 * or the moment of destruction matter.
 */
#include "engine/actions/TransformActions.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/time/Scheduler.h"
#include "tests/engine/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class NodeTest : public testing::EngineFixture {
protected:
    static Node* named(const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        node->setLocalZOrder(z);
        return node;
    }
    // Lists the children in the order the parent stores them, so a test of z order has to sort
    // them first.
    static std::vector<std::string> names(const Node* parent) {
        std::vector<std::string> out;
        for (const Node* child : parent->getChildren()) out.push_back(child->getName());
        return out;
    }
};

// Logs its lifecycle hooks and draws into a shared journal.
class JournalNode : public Node {
public:
    // The reference from new is handed to the pool, so the caller must add the node to a parent or
    // hold it in a RefPtr. The journal is only borrowed and has to outlive the node.
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = new JournalNode();
        node->autorelease();
        node->setName(name);
        node->journal_ = journal;
        return node;
    }
    // The hooks write their entry before calling the base, because the base passes the call on to
    // the children. The other way round, children would appear ahead of their parent in the
    // journal.
    void onEnter() override {
        journal_->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back("finish " + getName());
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal_->push_back("exitStart " + getName());
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        journal_->push_back("exit " + getName());
        Node::onExit();
    }
    // Leaves the renderer pointer untouched, which lets a test pass one that points to no
    // renderer.
    void draw(Renderer*, const Mat4&, uint32_t) override { journal_->push_back("draw " + getName()); }
    void update(float) override { ++updates; }

    int updates = 0;

private:
    std::vector<std::string>* journal_ = nullptr;
};

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderingGoesLastAmongEquals) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -1);
    // The lowest z comes first, and "a" stands before "c" at z 1 because it was added earlier.
    parent->sortAllChildren();
    EXPECT_THAT(names(parent), ElementsAre("d", "b", "a", "c"));

    parent->getChildByName("a")->setLocalZOrder(1); // same z, new arrival
    parent->sortAllChildren();
    EXPECT_THAT(names(parent), ElementsAre("d", "b", "c", "a"));

    // Reordering takes "d" from the front to the end, since 5 is now the highest z; the others
    // keep their order.
    parent->reorderChild(parent->getChildByName("d"), 5);
    parent->sortAllChildren();
    EXPECT_THAT(names(parent), ElementsAre("b", "c", "a", "d"));
}

TEST_F(NodeTest, AddAndRemoveKeepTheTreeConsistent) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    Node* child = named("child");
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(child->getParent(), parent.get());

    other->addChild(child); // refused: it has a parent
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    parent->addChild(parent.get()); // refused: own child
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);

    other->removeChild(child); // not its child: nothing happens
    EXPECT_EQ(child->getParent(), parent.get());

    // After the drain only the parent and this RefPtr hold the child, hence 2. Removal drops it to
    // 1, and that last reference is what keeps the raw pointer readable in the checks that follow.
    RefPtr<Node> keep = child;
    AutoreleasePool::current().drain();
    EXPECT_EQ(keep->getReferenceCount(), 2u);
    parent->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(keep->getReferenceCount(), 1u);

    parent->addChild(named("x"));
    parent->addChild(named("y"));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, GetSceneFindsTheRootSceneOnly) {
    // The view comes first because the scene and the layer take their size from it when they are
    // created.
    makeView(960, 640);
    RefPtr<Scene> scene = Scene::create();
    Layer* layer = Layer::create();
    Node* leaf = Node::create();
    scene->addChild(layer);
    layer->addChild(leaf);
    EXPECT_EQ(leaf->getScene(), scene.get());
    EXPECT_EQ(scene->getContentSize(), Size(960, 640));
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    RefPtr<Node> loose = Node::create();
    EXPECT_EQ(loose->getScene(), nullptr);
}

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale;
    float rotation;
    bool ignoreAnchor;
    // The same point seen from inside the node and from its parent. The test maps it both ways, so
    // every row also checks the inverse.
    Vec2 local;
    Vec2 parent;
};

TEST_F(NodeTest, OnlyASceneMadeWithPhysicsHasAWorldWithGravityDown) {
    RefPtr<Scene> plain = Scene::create();
    EXPECT_EQ(plain->getPhysicsWorld(), nullptr);
    RefPtr<Scene> physical = Scene::createWithPhysics();
    ASSERT_NE(physical->getPhysicsWorld(), nullptr);
    EXPECT_EQ(physical->getPhysicsWorld()->getGravity(), Vec2(0, -98));
    // This test makes no view of its own, so the two sizes are compared with each other and not
    // with fixed numbers.
    EXPECT_EQ(physical->getContentSize(), plain->getContentSize());
}

TEST_F(NodeTest, NodeToParentTransformTable) {
    // A clockwise quarter turn takes (x, y) to (y, -x). In the rotation row, (100, 25) is (50, 0)
    // from the anchor and lands at (0, -50). In the scale and rotate row, (1, 0) grows to (2, 0),
    // turns to (0, -2) and moves to (5, 3). With the anchor ignored the origin sits at the
    // position, yet a half turn still pivots about (50, 25) and sends the origin to (100, 50).
    const TransformCase cases[] = {
        {"translation only", {10, 20}, {0, 0}, {100, 50}, {1, 1}, 0, false, {5, 5}, {15, 25}},
        {"anchor sits at the position", {10, 20}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, false, {50, 25}, {10, 20}},
        {"origin left of the anchor", {10, 20}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, false, {0, 0}, {-40, -5}},
        {"rotation is clockwise", {0, 0}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 90, false, {100, 25}, {0, -50}},
        {"scale per axis", {1, 1}, {0, 0}, {10, 10}, {2, 3}, 0, false, {1, 1}, {3, 4}},
        {"scale then rotate", {5, 5}, {0, 0}, {10, 10}, {2, 2}, 90, false, {1, 0}, {5, 3}},
        {"ignored anchor puts the origin at the position", {10, 20}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, true,
         {0, 0}, {10, 20}},
        {"ignored anchor still pivots", {0, 0}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 180, true, {0, 0}, {100, 50}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Vec2 got = node->getNodeToParentTransform().transformPoint(c.local);
        EXPECT_NEAR(got.x, c.parent.x, 1e-4f);
        EXPECT_NEAR(got.y, c.parent.y, 1e-4f);
        Vec2 back = node->getParentToNodeTransform().transformPoint(c.parent);
        EXPECT_NEAR(back.x, c.local.x, 1e-4f);
        EXPECT_NEAR(back.y, c.local.y, 1e-4f);
    }
}

TEST_F(NodeTest, TheTransformVersionChangesWithEveryTransformInputAndParentOnly) {
    struct Case {
        const char* change;
        std::function<void(Node& node, Node& parent, Node& other)> apply;
        bool changes;
        // Set when the change itself gives up the parent's only reference, so that the test does
        // not release it a second time.
        bool freesParent = false;
    };
    const Case cases[] = {
        {"position", [](Node& n, Node&, Node&) { n.setPosition(3, 4); }, true},
        {"rotation", [](Node& n, Node&, Node&) { n.setRotation(10); }, true},
        {"scale x", [](Node& n, Node&, Node&) { n.setScaleX(2); }, true},
        {"scale y", [](Node& n, Node&, Node&) { n.setScaleY(2); }, true},
        {"anchor", [](Node& n, Node&, Node&) { n.setAnchorPoint(Vec2(1, 0)); }, true},
        {"size", [](Node& n, Node&, Node&) { n.setContentSize(Size(5, 6)); }, true},
        {"ignored anchor", [](Node& n, Node&, Node&) { n.setIgnoreAnchorPointForPosition(true); }, true},
        {"removed", [](Node& n, Node&, Node&) { n.removeFromParentAndCleanup(false); }, true},
        {"moved to another parent",
         [](Node& n, Node&, Node& o) {
             // Removal without cleanup has to come first, because addChild refuses a node that
             // still has a parent.
             n.removeFromParentAndCleanup(false);
             o.addChild(&n);
         },
         true},
        {"parent freed", [](Node&, Node& p, Node&) { p.release(); }, true, true},
        {"the same position again", [](Node& n, Node&, Node&) { n.setPosition(1, 2); }, false},
        {"colour", [](Node& n, Node&, Node&) { n.setColor(Color3B::RED); }, false},
        {"the parent moved", [](Node&, Node& p, Node&) { p.setPosition(7, 7); }, false},
    };
    // Lives across all cases, so a new version is also compared with those of nodes destroyed in
    // earlier rounds.
    std::vector<uint64_t> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RefPtr<Node> node = Node::create();
        RefPtr<Node> other = Node::create();
        // Made with plain new, so its single reference belongs to neither the pool nor a RefPtr
        // and one release frees it at once. The node survives that because its own RefPtr holds
        // it.
        auto* parent = new Node();
        parent->addChild(node.get());
        // Sets the starting point for the row that assigns (1, 2) again: writing an equal value
        // must not count as a change. It comes before the version is read, so that it is not
        // counted itself.
        node->setPosition(1, 2);
        const uint64_t before = node->getTransformVersion();
        c.apply(*node, *parent, *other);
        EXPECT_EQ(node->getTransformVersion() != before, c.changes);
        if (!c.freesParent) parent->release();
        // A new version is never one that this or another node had.
        seen.push_back(before);
        seen.push_back(other->getTransformVersion());
        if (c.changes) {
            EXPECT_EQ(std::find(seen.begin(), seen.end(), node->getTransformVersion()), seen.end());
            seen.push_back(node->getTransformVersion());
        }
    }
}

TEST_F(NodeTest, SpaceConversionsThroughARotatedParent) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 0);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's anchor lies at (10, 0) in the parent. The clockwise quarter turn makes that (0,
    // -10), and the parent's position moves it to (100, -10). The AR calls measure from the
    // anchor, the others from the lower left corner.
    Vec2 anchorInWorld = child->convertToWorldSpaceAR(Vec2());
    EXPECT_NEAR(anchorInWorld.x, 100.0f, 1e-4f);
    EXPECT_NEAR(anchorInWorld.y, -10.0f, 1e-4f);
    Vec2 origin = child->convertToWorldSpace(Vec2());
    EXPECT_NEAR(origin.x, 95.0f, 1e-4f); // (-10, -5) turned clockwise: (-5, 10)
    EXPECT_NEAR(origin.y, 0.0f, 1e-4f);
    // Going back, the same world point is the centre of the 20 x 10 child: (10, 5) from its corner
    // and (0, 0) from its anchor.
    Vec2 local = child->convertToNodeSpace(Vec2(100, -10));
    EXPECT_NEAR(local.x, 10.0f, 1e-4f);
    EXPECT_NEAR(local.y, 5.0f, 1e-4f);
    Vec2 fromAnchor = child->convertToNodeSpaceAR(Vec2(100, -10));
    EXPECT_NEAR(fromAnchor.x, 0.0f, 1e-4f);
    EXPECT_NEAR(fromAnchor.y, 0.0f, 1e-4f);
}

TEST_F(NodeTest, BoundingBoxEnclosesTheTransformedContent) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // A quarter turn about the centre swaps the sides, so the box is 50 x 100 and starts at (-25,
    // -50).
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -25.0f, 1e-4f);
    EXPECT_NEAR(box.origin.y, -50.0f, 1e-4f);
    EXPECT_NEAR(box.size.width, 50.0f, 1e-4f);
    EXPECT_NEAR(box.size.height, 100.0f, 1e-4f);

    node->setRotation(0);
    // A scale of -2 sends the left edge from -50 to 100 and the right edge from 50 to -100. The
    // box must start at the smaller of the two and be 200 wide, not -200.
    node->setScale(-2.0f, 1.0f); // a mirrored node still has a positive box
    EXPECT_EQ(node->getBoundingBox(), Rect(-100, -25, 200, 50));
}

TEST_F(NodeTest, VisitHandsOutDrawOrderAndDrawsOnlyWithARenderer) {
    std::vector<std::string> journal;
    RefPtr<JournalNode> root = JournalNode::create("root", &journal);
    JournalNode* front = JournalNode::create("front", &journal);
    JournalNode* back = JournalNode::create("back", &journal);
    JournalNode* middle = JournalNode::create("middle", &journal);
    JournalNode* backChild = JournalNode::create("backChild", &journal);
    JournalNode* hidden = JournalNode::create("hidden", &journal);
    root->addChild(front, 2);
    root->addChild(back, -1);
    root->addChild(middle, 0);
    root->addChild(hidden, 1);
    back->addChild(backChild, 0);
    hidden->setVisible(false);

    // Numbering starts afresh, so the indices depend on this visit alone. The hidden node is
    // passed over and keeps 0.
    Node::resetEventPriorityIndex();
    root->visit(nullptr, Mat4::identity(), 0);
    EXPECT_TRUE(journal.empty());
    // Children with a negative z and all below them come before their parent, then the parent
    // itself, then the children from z 0 upwards. The same rule puts "backChild" after "back".
    const std::vector<Node*> drawOrder = {back, backChild, root.get(), middle, front};
    for (std::size_t i = 1; i < drawOrder.size(); ++i) {
        EXPECT_LT(drawOrder[i - 1]->getEventPriorityIndex(), drawOrder[i]->getEventPriorityIndex()) << i;
    }
    EXPECT_EQ(hidden->getEventPriorityIndex(), 0u);

    // The node draws through nothing but the pointer it is given.
    int stand_in = 0;
    // Works only because JournalNode::draw ignores the pointer and the visit merely hands it on;
    // using it would treat an int as a renderer.
    root->visit(reinterpret_cast<Renderer*>(&stand_in), Mat4::identity(), 0);
    EXPECT_THAT(journal, ElementsAre("draw back", "draw backChild", "draw root", "draw middle", "draw front"));
}

TEST_F(NodeTest, VisitComposesWorldTransformsAndFollowsLaterMoves) {
    RefPtr<Node> root = Node::create();
    root->setPosition(10, 0);
    Node* child = Node::create();
    child->setPosition(5, 5);
    root->addChild(child);
    root->visit(nullptr, Mat4::identity(), 0);
    EXPECT_EQ(child->getModelViewTransform().transformPoint(Vec2()), Vec2(15, 5));

    // Nothing about the child itself changes here, so the second visit has to carry the root's
    // move down to it: 20 + 5 = 25.
    root->setPosition(20, 0);
    (void)root->getNodeToParentTransform(); // a query between visits must not hide the move
    root->visit(nullptr, Mat4::identity(), 0);
    EXPECT_EQ(child->getModelViewTransform().transformPoint(Vec2()), Vec2(25, 5));
}

// A visit multiplies in the plane only below a transform it found planar;
// under a camera's depth the whole product must reach every level, also
// when only a leaf moved.
TEST_F(NodeTest, VisitComposesModelViewsUnderAPlaneOrADepthTransform) {
    // The z shift of 7 and the z scale of 2 take this matrix out of the plane, so a product that
    // worked out only the x and y parts would lose them.
    Mat4 depth = Mat4::translation(40, -20, 7) * Mat4::scaling(1.5f, 1.5f, 2.0f);
    depth.m[3] = 0.001f;
    const struct {
        const char* name;
        Mat4 parent;
    } cases[] = {{"planar", Mat4::translation(40, -20) * Mat4::rotationZ(0.5f)}, {"with depth", depth}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> root = Node::create();
        root->setPosition(10, 3);
        root->setRotation(30);
        Node* middle = Node::create();
        middle->setScale(0.75f);
        middle->setPosition(-4, 9);
        root->addChild(middle);
        Node* leaf = Node::create();
        middle->addChild(leaf);
        // Builds the expected matrices as full products from the parent transform down, reading
        // the local transforms at each call. The second call therefore expects the leaf's new
        // position and rotation.
        const auto expectModelViews = [&] {
            const Mat4 rootView = c.parent * root->getNodeToParentTransform();
            const Mat4 middleView = rootView * middle->getNodeToParentTransform();
            EXPECT_EQ(root->getModelViewTransform(), rootView);
            EXPECT_EQ(middle->getModelViewTransform(), middleView);
            EXPECT_EQ(leaf->getModelViewTransform(), middleView * leaf->getNodeToParentTransform());
        };
        root->visit(nullptr, c.parent, 0);
        expectModelViews();
        // Root and middle stay as they were, so the second visit must give the leaf a new matrix
        // from ancestors that did not change.
        leaf->setPosition(6, -2);
        leaf->setRotation(-45);
        root->visit(nullptr, c.parent, 0);
        expectModelViews();
    }
}

TEST_F(NodeTest, EnterAndExitReachTheWholeTreeParentFirst) {
    makeView(960, 640);
    std::vector<std::string> journal;
    RefPtr<JournalNode> parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("child", &journal));
    // The hooks are called by hand in the order a running scene would use, so no director or
    // transition is needed.
    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    EXPECT_THAT(journal, ElementsAre("enter parent", "enter child", "finish parent", "finish child"));
    EXPECT_TRUE(parent->getChildByName("child")->isRunning());

    journal.clear();
    // The parent is running and its transition is over, so a child added now receives both hooks
    // at once.
    parent->addChild(JournalNode::create("late", &journal));
    EXPECT_THAT(journal, ElementsAre("enter late", "finish late"));

    journal.clear();
    // Removal from a running parent takes the child through both exit hooks, in the order opposite
    // to a mere hide: start of the exit first, then the exit.
    parent->removeChildByName("late");
    EXPECT_THAT(journal, ElementsAre("exitStart late", "exit late"));

    journal.clear();
    // The first hook reaches the whole tree before the second begins, so no node has left while
    // another is still being told that leaving has started.
    parent->onExitTransitionDidStart();
    parent->onExit();
    EXPECT_THAT(journal, ElementsAre("exitStart parent", "exitStart child", "exit parent", "exit child"));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, CleanupStopsCallbacksAndActionsButRemovalWithoutItKeepsThem) {
    RefPtr<Node> parent = Node::create();
    // The parent has to be running before the children are added, so that they enter and their
    // callbacks and actions may run. It is taken out by hand at the end as well.
    parent->onEnter();
    int ticks = 0;
    auto makeChild = [&](const std::string& name) {
        Node* child = named(name);
        parent->addChild(child);
        // An interval of 0 asks for a call every frame. Both children count into the same
        // variable, but the cleaned one loses its callback before any frame runs, so later ticks
        // come from the kept one.
        child->schedule([&](float) { ++ticks; }, 0.0f, "tick");
        child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        // The caller's reference keeps the child alive once the parent lets it go; without it the
        // checks after removal could read a freed node.
        return RefPtr<Node>(child);
    };
    RefPtr<Node> cleaned = makeChild("cleaned");
    RefPtr<Node> kept = makeChild("kept");
    parent->removeChild(cleaned, true);
    parent->removeChild(kept, false);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);

    runFrames(3); // off the tree, the kept child is paused
    EXPECT_EQ(ticks, 0);
    parent->addChild(kept);
    runFrames(3);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(kept->getPositionX(), 0.0f);
    parent->onExit();
}

TEST_F(NodeTest, PauseHoldsTheNodeButNotItsChildren) {
    std::vector<std::string> journal;
    RefPtr<JournalNode> parent = JournalNode::create("parent", &journal);
    JournalNode* child = JournalNode::create("child", &journal);
    parent->addChild(child);
    parent->onEnter();
    parent->scheduleUpdate();
    child->scheduleUpdate();
    parent->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    runFrames(2);
    // Taken after both nodes have run for the same frames, so these numbers serve as the starting
    // point for the child as well.
    int parentUpdates = parent->updates;
    float parentX = parent->getPositionX();

    parent->pause();
    runFrames(5);
    EXPECT_EQ(parent->updates, parentUpdates);
    EXPECT_EQ(parent->getPositionX(), parentX);
    // Five frames give the child five more updates: pausing a parent does not reach down to its
    // children.
    EXPECT_EQ(child->updates, parentUpdates + 5);
    EXPECT_GT(child->getPositionX(), parentX);

    parent->resume();
    runFrames(1);
    // One frame after resuming adds exactly one update, so the frames missed during the pause are
    // not made up.
    EXPECT_EQ(parent->updates, parentUpdates + 1);
    EXPECT_GT(parent->getPositionX(), parentX);
    parent->onExit();
}

TEST_F(NodeTest, DestroyedNodeLeavesNoCallbackBehind) {
    int ticks = 0;
    {
        RefPtr<Node> node = Node::create();
        node->onEnter();
        node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
        node->scheduleUpdate();
        // Gives up the pool's reference, so the RefPtr is the last holder and the node dies at the
        // closing brace. It is still entered and scheduled at that moment, which leaves its
        // destruction to remove the callbacks.
        AutoreleasePool::current().drain();
    }
    runFrames(3); // would touch the freed node (ASan) if anything stayed
    EXPECT_EQ(ticks, 0);
}

TEST_F(NodeTest, CascadeMultipliesColourAndOpacityIntoChildren) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    // Cascading opacity is off until asked for, so the parent's 128 does not show in the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    // Turning the cascade on must reach children that are already there, without waiting for
    // another change of colour or opacity.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    // The two values multiply as fractions of 255: 128 * 128 / 255 is about 64.25, shown as 64.
    // The child's own opacity stays 128, so nothing is lost when the cascade ends.
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    Node* late = Node::create();
    parent->addChild(late);
    // A child added afterwards takes the parent's factor on arrival: its own 255 is shown as 128.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    // Without the cascade the children fall back to their own values, 128 for the first and 255
    // for the late one.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

} // namespace
} // namespace engine
