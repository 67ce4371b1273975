/*
 * Builds actions of different kinds, runs them on a node and checks where they leave it. An action
 * goes to the manager through run(), time moves on with step(), and the result is read from the
 * node or from the log that mark() fills. The first tick after an action is added shows its start
 * state with no time elapsed, so an action of n frames ends on step n + 1: 0.1 s on the 7th, 0.5 s
 * on the 31st. The step counts below follow from that, some with frames to spare.
 */
#include "ActionFixture.h"

#include "engine/actions/ActionTween.h"
#include "engine/actions/BezierActions.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

#include <functional>

namespace engine::testing {
namespace {

using ActionKindsTest = ActionFixture;

// Both a node and a tween delegate, so it can be an action's target and record what the tween
// hands it. A plain Node lacks the second half, and a tween run on it has nobody to call.
class TweenedNode : public Node, public ActionTweenDelegate {
public:
    // The autorelease pool takes over the new node, so a caller that wants to keep it has to hold
    // it in a RefPtr.
    static TweenedNode* create() {
        auto* node = new TweenedNode();
        node->autorelease();
        return node;
    }
    void updateTweenAction(float value, const std::string& key) override { values.emplace_back(key, value); }

    // In order of arrival, one entry per tick, so the index is the number of frames elapsed.
    std::vector<std::pair<std::string, float>> values;
};

TEST_F(ActionKindsTest, TweenHandsItsValueToTheDelegateUnderItsKey) {
    RefPtr<TweenedNode> layer = TweenedNode::create();
    run(ActionTween::create(0.2f, "opacity", 0.0f, 153.0f), layer);
    run(ActionTween::create(0.2f, "opacity", 0.0f, 153.0f)); // not a delegate: ignored
    step(20);
    // 0.2 s is 12 frames, and the tick with the start value makes 13; the 7 steps left over must
    // add nothing.
    ASSERT_EQ(layer->values.size(), 13u);
    EXPECT_EQ(layer->values.front(), (std::pair<std::string, float>("opacity", 0.0f)));
    EXPECT_NEAR(layer->values[6].second, 76.5f, 1e-3f);
    EXPECT_EQ(layer->values.back(), (std::pair<std::string, float>("opacity", 153.0f)));
}

TEST_F(ActionKindsTest, BezierTargetReplacedMidFlightIsFollowedFromTheNextStart) {
    RefPtr<BezierTo> flight =
        BezierTo::create(0.5f, {Vec2(100.0f, 0.0f), Vec2(0.0f, 50.0f), Vec2(100.0f, 50.0f)});
    run(flight);
    // 15 elapsed frames are half of 0.5 s. There the cubic weighs both control points by 3/8 and
    // the end, listed first in the config, by 1/8: x = 37.5 + 12.5 = 50, y = 18.75 + 18.75 = 37.5.
    step(16);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 37.5f, 1e-3f);

    BezierConfig target = flight->getBezierConfig();
    target.endPosition = Vec2(200.0f, 0.0f);
    // The getter shows the new end at once, but the flight under way keeps the curve it started
    // with and lands on the old end.
    flight->setBezierConfig(target);
    EXPECT_EQ(flight->getBezierConfig().endPosition, Vec2(200.0f, 0.0f));
    EXPECT_EQ(flight->getBezierConfig().controlPoint1, Vec2(0.0f, 50.0f));
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(100.0f, 0.0f));

    run(flight);
    step(31);
    EXPECT_EQ(node->getPosition(), Vec2(200.0f, 0.0f));
}

// The way a flight is kept: the curve inside a retained spawn, re-aimed
// through the pointer kept to it, the spawn rerun from wherever the node is.
TEST_F(ActionKindsTest, ABezierReAimedInsideARetainedSpawnFliesToItsNewTarget) {
    // The end given here is never flown to, since the loop sets another before each run. The spawn
    // holds the curve, so the raw pointer lasts as long as `flight`.
    BezierTo* curve = BezierTo::create(0.3f, {Vec2(0.0f, 0.0f), Vec2(60.0f, 40.0f), Vec2(60.0f, 40.0f)});
    // The two scales add up to the curve's 0.3 s, so both parts of the spawn end on step 19.
    RefPtr<Spawn> flight =
        Spawn::create({curve, Sequence::create({ScaleTo::create(0.29f, 2.5f), ScaleTo::create(0.01f, 1.0f)})});
    const Vec2 aims[] = {Vec2(30.0f, 90.0f), Vec2(-20.0f, 10.0f)};
    for (const Vec2& aim : aims) {
        BezierConfig target = curve->getBezierConfig();
        target.endPosition = aim;
        curve->setBezierConfig(target);
        node->setPosition(100.0f, 100.0f);
        run(flight);
        step(10);
        EXPECT_GT(node->getScale(), 1.0f);
        step(10);
        EXPECT_EQ(node->getPosition(), aim);
        EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
        // The control points read back as given although the run began at (100, 100). A run that
        // wrote its start into the stored config would shift the curve a little further on each
        // re-aiming.
        EXPECT_EQ(curve->getBezierConfig().controlPoint2, Vec2(60.0f, 40.0f));
    }
}

// The shoot button's press: one retained elastic instance rerun on every
// press ends each run exactly at rest.
TEST_F(ActionKindsTest, ARetainedElasticPressRerunsFromTheStart) {
    // The ease drives a whole sequence, so its overshoot carries the sequence's time past the end
    // and back before it settles.
    RefPtr<ActionInterval> press = EaseElasticOut::create(
        Sequence::create({ScaleTo::create(0.3f, 1.1f), ScaleTo::create(2.3f, 1.0f)}), 0.1f);
    for (int pressCount = 0; pressCount < 2; ++pressCount) {
        node->stopAllActions();
        node->setScale(1.0f);
        run(press);
        step(3);
        EXPECT_NE(node->getScale(), 1.0f);
        // The sequence lasts 2.6 s or 156 frames, which these steps cover together with the
        // starting tick.
        step(160);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    }
}

TEST_F(ActionKindsTest, RemoveSelfTakesTheNodeOutAndStopsItsActions) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(node);
    // The removal falls due on step 7 and stops this sequence too, so the mark right behind it
    // never runs, although it is due in the same step.
    run(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), mark("after removal")}));
    run(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    step(7);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(5);
    EXPECT_TRUE(log.empty());
}

struct RotateCase {
    float from, to, end;
};

TEST_F(ActionKindsTest, RotateToTurnsTheShortWay) {
    // The turn is at most 180 degrees and is added to the start, so the end is not wrapped: 350 to
    // 10 turns by +20 and ends at 370. A start beyond a full turn is reduced first, 720 to 0,
    // hence 45 and not 765. A half turn to -180 keeps its sign.
    const RotateCase cases[] = {
        {0.0f, 90.0f, 90.0f},     {0.0f, 270.0f, -90.0f},  {350.0f, 10.0f, 370.0f},
        {-170.0f, 170.0f, -190.0f}, {720.0f, 45.0f, 45.0f}, {0.0f, -180.0f, -180.0f},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        node->setRotation(c.from);
        run(RotateTo::create(0.1f, c.to));
        step(7);
        EXPECT_FLOAT_EQ(node->getRotation(), c.end);
    }
}

// `prepare` sets the start on a new node, `build` makes the action only when its row runs, and
// `check` reads the node after the end.
struct EndStateCase {
    const char* name;
    std::function<Action*()> build;
    std::function<void(Node*)> prepare;
    std::function<void(Node*)> check;
};

TEST_F(ActionKindsTest, ColourAndScaleActionsEndWhereTheySay) {
    // Only end states are checked: the elastic fade must settle on 250 after passing it. TintBy
    // gives 100 + 50, 100 - 50 and 100 + 200, the last held at 255.
    const EndStateCase cases[] = {
        {"FadeOut", [] { return FadeOut::create(0.1f); }, [](Node* n) { n->setOpacity(200); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.1f); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"OvershootingFadeIsHeldInRange", [] { return EaseElasticOut::create(FadeTo::create(0.1f, 250)); },
         [](Node* n) { n->setOpacity(0); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 250); }},
        {"TintTo", [] { return TintTo::create(0.1f, 0, 220, 243); }, [](Node*) {},
         [](Node* n) { EXPECT_EQ(n->getColor(), (Color3B{0, 220, 243})); }},
        {"TintByIsHeldInRange", [] { return TintBy::create(0.1f, 50, -50, 200); },
         [](Node* n) { n->setColor({100, 100, 100}); },
         [](Node* n) { EXPECT_EQ(n->getColor(), (Color3B{150, 50, 255})); }},
        {"ScaleBy", [] { return ScaleBy::create(0.1f, 2.0f, 3.0f); }, [](Node* n) { n->setScale(1.5f); },
         [](Node* n) {
             // The factors multiply the start scale of 1.5 per axis: 1.5 * 2 and 1.5 * 3.
             EXPECT_FLOAT_EQ(n->getScaleX(), 3.0f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 4.5f);
         }},
        {"ShowAndHide", [] { return Sequence::create({Hide::create(), DelayTime::create(0.05f), Show::create()}); },
         [](Node* n) { n->setVisible(false); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    };
    for (const EndStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> target = Node::create();
        c.prepare(target);
        run(c.build(), target);
        step(10);
        c.check(target);
    }
}

// Run forward, then backward: the node is back where it started.
TEST_F(ActionKindsTest, ReversedActionsLeadBackToTheStart) {
    const std::pair<const char*, std::function<FiniteTimeAction*()>> cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.2f, Vec2(30.0f, -10.0f)); }},
        {"RotateBy", [] { return RotateBy::create(0.2f, 45.0f); }},
        {"ScaleBy", [] { return ScaleBy::create(0.2f, 2.0f); }},
        {"BezierBy", [] { return BezierBy::create(0.2f, {Vec2(40.0f, 0.0f), Vec2(0.0f, 30.0f), Vec2(40.0f, 30.0f)}); }},
        {"Sequence",
         [] { return Sequence::create({MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), RotateBy::create(0.1f, 30.0f)}); }},
        {"Spawn", [] { return Spawn::create({MoveBy::create(0.2f, Vec2(10.0f, 5.0f)), ScaleBy::create(0.1f, 3.0f)}); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(0.0f, 7.0f)), 3); }},
        {"EaseIn", [] { return EaseIn::create(MoveBy::create(0.2f, Vec2(25.0f, 0.0f)), 2.0f); }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        RefPtr<Node> target = Node::create();
        target->setPosition(5.0f, 5.0f);
        RefPtr<FiniteTimeAction> forward = build();
        // The sequence gets a clone and a reversal, so `forward` itself never runs. The delay of
        // no length puts an empty part at the point where the two legs meet.
        run(Sequence::create({forward->clone(), DelayTime::create(0.0f), forward->reverse()}), target);
        step(60);
        EXPECT_NEAR(target->getPositionX(), 5.0f, 1e-3f);
        EXPECT_NEAR(target->getPositionY(), 5.0f, 1e-3f);
        EXPECT_NEAR(target->getRotation(), 0.0f, 1e-3f);
        EXPECT_NEAR(target->getScaleX(), 1.0f, 1e-5f);
    }
    // An absolute move does not know where it will start, so it has no reverse, and one such part
    // leaves the whole sequence without one.
    EXPECT_EQ(MoveTo::create(0.1f, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create({MoveBy::create(0.1f, Vec2()), MoveTo::create(0.1f, Vec2())})->reverse(), nullptr);
}

// Moves add up, and a position that game code sets mid-flight stays under them.
TEST_F(ActionKindsTest, MovesStackWithEachOtherAndWithGameCode) {
    node->setPosition(5.0f, 5.0f);
    run(MoveBy::create(0.5f, Vec2(30.0f, 0.0f)));
    run(BezierBy::create(0.5f, {Vec2(0.0f, 20.0f), Vec2(10.0f, 0.0f), Vec2(10.0f, 20.0f)}));
    step(16);
    // The curve's end offset is (0, 20), so it bends x on the way but adds nothing to it: x ends
    // at 5 + 30 + 0 + 100 = 135, y at 5 + 20 = 25. A move that wrote its start plus an offset
    // would wipe out the 100.
    node->setPosition(node->getPosition() + Vec2(100.0f, 0.0f));
    step(15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 135.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 25.0f, 1e-3f);
}

// A copy or reversal of an action made of parts keeps a duration set after
// the parts gave it theirs.
TEST_F(ActionKindsTest, CopiesOfCompositesKeepAChangedDuration) {
    struct Case {
        const char* name;
        std::function<ActionInterval*()> build;
        bool reversible;
    };
    const auto move = [] { return MoveBy::create(0.1f, Vec2(1.0f, 0.0f)); };
    const Case cases[] = {
        {"Sequence", [&] { return Sequence::create({move(), DelayTime::create(0.1f)}); }, true},
        {"Spawn", [&] { return Spawn::create({move(), DelayTime::create(0.2f)}); }, true},
        {"Repeat", [&] { return Repeat::create(move(), 3); }, true},
        {"EaseInOut", [&] { return EaseInOut::create(move(), 2.0f); }, true},
        {"EaseElasticOut", [&] { return EaseElasticOut::create(move()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ActionInterval> action = c.build();
        // The parts add up to between 0.1 and 0.3 s, so a copy that worked its duration out from
        // them again would show here.
        action->setDuration(2.0f);
        EXPECT_EQ(action->clone()->getDuration(), 2.0f);
        FiniteTimeAction* reversed = action->reverse();
        ASSERT_EQ(reversed != nullptr, c.reversible);
        if (reversed) {
            EXPECT_EQ(reversed->getDuration(), 2.0f);
        }
    }
}

TEST_F(ActionKindsTest, RepeatsCatchUpWhenOneStepSpansSeveralLoops) {
    run(Repeat::create(Sequence::create({MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), mark("loop")}), 5));
    RefPtr<Node> other = Node::create();
    run(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark("beat")})), other);
    // The manager is driven directly and not through step(), so `frame` stays 0 and the marks are
    // logged under 0.
    manager()->update(kFrame); // first tick of both
    // One update spans 3.5 loops of 0.1 s: three marks, and x = 30 plus half of the fourth move.
    manager()->update(0.35f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 35.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::pair<int, std::string>(0, "loop")), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::pair<int, std::string>(0, "beat")), 3);
    manager()->update(0.05f); // the carried 0.05 s completes a beat
    EXPECT_EQ(std::count(log.begin(), log.end(), std::pair<int, std::string>(0, "beat")), 4);
    // Far more time than the repeat has left: it must stop after its fifth loop, exactly at 50.
    manager()->update(1.0f);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::pair<int, std::string>(0, "loop")), 5);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionKindsTest, ALoopOfNoLengthRunsOncePerStep) {
    // Looping uses up no time here, so catching up by time would never finish; the rule is one
    // pass per step.
    run(RepeatForever::create(Sequence::create({mark("tick")})));
    step(3);
    EXPECT_EQ(log, (Log{{1, "tick"}, {2, "tick"}, {3, "tick"}}));
}

TEST_F(ActionKindsTest, CompositesOfNullPartsAreNull) {
    EXPECT_EQ(Sequence::create({}), nullptr);
    EXPECT_EQ(Sequence::create({DelayTime::create(1.0f), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

} // namespace
} // namespace engine::testing
