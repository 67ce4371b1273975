/*
 * Checks how the manager keeps its actions: restarting, finding and stopping them, holding them
 * while a node is paused, and coping with callbacks that change its list in the middle of an
 * update. Most tests read the log of marks, whose frame numbers show when an action started, since
 * a call behind a delay of n frames runs n frames after the action's first tick. The callback
 * table runs one fixed set of actions and varies only what the callback does.
 */
#include "ActionFixture.h"

#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

#include <functional>

namespace engine::testing {
namespace {

using ActionManagerTest = ActionFixture;

TEST_F(ActionManagerTest, RerunningARunningInstanceRestartsItInPlace) {
    RefPtr<Action> move = MoveTo::create(1.0f, Vec2(100.0f, 0.0f));
    RefPtr<Action> call = Sequence::create({DelayTime::create(0.5f), mark("call")});
    run(move);
    run(call);
    // 20 elapsed frames are a third of the move's second, hence 100 / 3.
    step(21);
    ASSERT_FLOAT_EQ(node->getPositionX(), 100.0f / 3.0f);

    run(move);
    run(call);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 2u);
    step(); // the restart shows its start state
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f / 3.0f);
    // The restarted move goes from 100 / 3 to 100 in a full second, counted from its first tick in
    // frame 22, and so ends in frame 82.
    step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
    // The delay also began anew in frame 22, so the call comes 30 frames later and the one due in
    // frame 31 never does.
    EXPECT_EQ(log, (Log{{52, "call"}}));
}

TEST_F(ActionManagerTest, RerunningAFinishedRetainedInstanceRunsItAgain) {
    RefPtr<Action> retained = Sequence::create({MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), mark("end")});
    run(retained);
    step(10);
    run(retained);
    step(10);
    // The second run has its first tick in frame 11, so its end comes 6 frames later. The move is
    // relative, which makes x 10 + 10.
    EXPECT_EQ(log, (Log{{7, "end"}, {17, "end"}}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(ActionManagerTest, KeepsTargetsWhileTheyHaveActionsAndFindsActionsByTag) {
    const unsigned references = node->getReferenceCount();
    std::vector<Action*> delays;
    for (int tag : {1, 2, 1}) {
        delays.push_back(DelayTime::create(1.0f));
        delays.back()->setTag(tag);
        run(delays.back());
    }
    // Three actions cost the node one reference, not three; it is given back when the last of them
    // stops.
    EXPECT_EQ(node->getReferenceCount(), references + 1);
    // Two actions carry tag 1, and the one added first is found.
    EXPECT_EQ(manager()->getActionByTag(1, node), delays[0]);
    EXPECT_EQ(manager()->getActionByTag(2, node), delays[1]);
    EXPECT_EQ(manager()->getActionByTag(3, node), nullptr);

    node->stopAllActionsByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopActionByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getReferenceCount(), references);
}

TEST_F(ActionManagerTest, AnInstanceRunsOnOneTargetAtATime) {
    RefPtr<Node> other = Node::create();
    Action* delay = run(DelayTime::create(1.0f));
    // Adding the instance to a second target takes it off the first, since an action has a single
    // target.
    run(delay, other);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(other), 1u);
    EXPECT_EQ(delay->getTarget(), other.get());
}

// What a callback in the middle of a running sequence may do. The node runs
// `main` (call at frame 7, "after" at 13) and `sibling` (13); another node
// runs "other" (13).
struct CallbackCase {
    const char* name;
    // `nodeRef` is the fixture's own reference, passed beside the raw pointer so that an effect
    // can drop it.
    std::function<void(Node* node, Node* other, Action* main, Action* sibling, RefPtr<Node>& nodeRef)> effect;
    ActionFixture::Log expected;
};

// GoogleTest finds this by argument lookup and prints the name instead of the bytes of the row.
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

// The log shows who survived: a stopped action is missing from it. In the last row the rerun has
// its first tick in frame 8 and calls again in 14, which restarts it once more; the next call
// would come in 21, after the 20 steps, and "after" is never reached.
const CallbackCase kCallbackCases[] = {
    {"StopsItsOwnSequence", [](Node* node, Node*, Action* main, Action*, RefPtr<Node>&) { node->stopAction(main); },
     {{7, "call"}, {13, "sibling"}, {13, "other"}}},
    {"StopsAllOfItsTarget", [](Node* node, Node*, Action*, Action*, RefPtr<Node>&) { node->stopAllActions(); },
     {{7, "call"}, {13, "other"}}},
    {"StopsAnotherTarget", [](Node*, Node* other, Action*, Action*, RefPtr<Node>&) { other->stopAllActions(); },
     {{7, "call"}, {13, "after"}, {13, "sibling"}}},
    {"StopsASiblingByTag", [](Node* node, Node*, Action*, Action*, RefPtr<Node>&) { node->stopActionByTag(5); },
     {{7, "call"}, {13, "after"}, {13, "other"}}},
    {"StopsEverything",
     [](Node* node, Node*, Action*, Action*, RefPtr<Node>&) { node->getActionManager()->removeAllActions(); },
     {{7, "call"}}},
    {"RemovesTheNodeAndDropsItsLastReference",
     [](Node* node, Node*, Action*, Action*, RefPtr<Node>& nodeRef) {
         node->removeFromParent();
         nodeRef = nullptr;
         node->setVisible(false); // still alive until the step ends
     },
     {{7, "call"}, {13, "other"}}},
    {"RunsItselfAgain", [](Node* node, Node*, Action* main, Action*, RefPtr<Node>&) { node->runAction(main); },
     {{7, "call"}, {13, "sibling"}, {13, "other"}, {14, "call"}}},
};

class ActionCallbacks : public ActionFixture, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(ActionCallbacks, ChangeTheManagerSafely) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    parent->addChild(node);
    parent->onEnter();
    // Lets go of references still waiting in the pool, so that the row that drops the last
    // reference really does.
    AutoreleasePool::current().drain();

    // Declared before it is built because its own callback captures it by reference and reads it
    // only when the call runs.
    RefPtr<Action> main;
    RefPtr<Action> sibling = Sequence::create({DelayTime::create(0.2f), mark("sibling")});
    sibling->setTag(5);
    main = Sequence::create({DelayTime::create(0.1f), mark("call", [&] {
                                 GetParam().effect(node, other, main, sibling, node);
                             }),
                             DelayTime::create(0.1f), mark("after")});
    run(main);
    run(sibling);
    run(Sequence::create({DelayTime::create(0.2f), mark("other")}), other);
    step(20);
    EXPECT_EQ(log, GetParam().expected);
}

// The row names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ActionCallbacks, ::testing::ValuesIn(kCallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionManagerTest, ActionsAddedDuringAFrameStartInTheNext) {
    RefPtr<Node> other = Node::create();
    // One action joins the target being stepped and one a target that had none; both must wait for
    // frame 2.
    run(mark("first", [&] {
        run(mark("same target"));
        run(mark("other target"), other);
    }));
    step();
    EXPECT_EQ(log, (Log{{1, "first"}}));
    step();
    EXPECT_EQ(log, (Log{{1, "first"}, {2, "same target"}, {2, "other target"}}));
}

TEST_F(ActionManagerTest, APausedNodeHoldsItsActionsWhileItsChildRuns) {
    RefPtr<Node> child = Node::create();
    node->addChild(child);
    node->onEnter();
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    child->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    step(31);

    node->pause();
    EXPECT_TRUE(manager()->isTargetPaused(node));
    EXPECT_FALSE(manager()->isTargetPaused(child));
    // The pause does not reach the child: it moves on to 45 while the node stays at 30.
    step(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_FLOAT_EQ(child->getPositionX(), 45.0f);

    node->resume();
    // The node goes on from 30 with no jump for the 15 frames it missed.
    step(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 45.0f);
    EXPECT_FLOAT_EQ(child->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, APausedNodeAlsoHoldsActionsItGetsAfterItsLastOneEnded) {
    node->onEnter();
    node->runAction(mark("before"));
    step();
    // The node has no action left at this point, so the pause has to be remembered without one.
    // Frames 2 to 4 pass without a call, and frame 5 is the first after resume().
    node->pause();
    node->runAction(mark("while paused"));
    step(3);
    EXPECT_EQ(log, (Log{{1, "before"}}));
    node->resume();
    step();
    EXPECT_EQ(log, (Log{{1, "before"}, {5, "while paused"}}));
}

} // namespace
} // namespace engine::testing
