/*
 * Runs a table of actions at 60 frames per second and checks three things: the log of calls, the
 * node's x at chosen frames, and the frame in which the manager has no action left. After frame n
 * an action has n - 1 frames behind it, because its first tick shows the start state, so 0.5 s
 * ends in frame 31 and 1 s in frame 61. A new row needs only an entry in the table.
 */
#include "ActionFixture.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"

#include <functional>

namespace engine::testing {
namespace {

using Mark = std::function<CallFunc*(const std::string&)>;

// The node's x after the given frame; a tolerance of 0 asks for the exact value.
struct Probe {
    int frame;
    float x;
    // Zero is used where a move must end on its target to the last bit, and not merely close to
    // it.
    float tolerance = 1e-3f;
};

// `build` is given the means to make marks, because the table lives outside the fixture that owns
// the log.
struct TimingCase {
    const char* name;
    std::function<Action*(const Mark&)> build;
    // Probes beyond this count are not reached, so it has to cover them; steps past the end also
    // catch calls that come too late.
    int frames;
    // The complete log in order: an empty list means that no call may be made.
    std::vector<std::pair<int, std::string>> calls;
    std::vector<Probe> positions;
    // The frame whose step finished the action; 0 while it still runs.
    int doneFrame;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// A move of 100 in 1 s makes x the eased progress in percent: frame 31 is halfway and frame 61 the
// end.
MoveTo* moveTo100() { return MoveTo::create(1.0f, Vec2(100.0f, 0.0f)); }

// The ease rows follow from the time t: at t = 0.5 EaseIn gives 0.5^2 = 0.25 or 0.5^3 = 0.125,
// EaseOut 0.5^(1/2) = 0.7071. EaseInOut at t = 0.25 gives 0.5 * 0.5^2 = 0.125. The elastic row at
// t = 0.1 gives 1 + 2^-1 * sin(30 degrees) = 1.25, an overshoot of 25.
const TimingCase kCases[] = {
    {"DelayThenCall",
     [](const Mark& mark) { return Sequence::create({DelayTime::create(0.5f), mark("call")}); },
     40, {{31, "call"}}, {}, 31},
    {"SequenceBoundaries",
     [](const Mark& mark) {
         // Frame 8 is 7 of 15 frames into the first move. A mark fires in the very step that ends
         // the move before it, without costing a frame.
         return Sequence::create({MoveBy::create(0.25f, Vec2(10.0f, 0.0f)), mark("a"),
                                  MoveBy::create(0.25f, Vec2(20.0f, 0.0f)), mark("b")});
     },
     40, {{16, "a"}, {31, "b"}},
     {{1, 0.0f, 0.0f}, {8, 10.0f * 7.0f / 15.0f}, {16, 10.0f}, {23, 10.0f + 20.0f * 7.0f / 15.0f}, {31, 30.0f, 0.0f}},
     31},
    {"OnlyInstantsFireOnceInTheFirstFrame",
     [](const Mark& mark) { return Sequence::create({mark("a"), mark("b"), Sequence::create({mark("c")})}); },
     5, {{1, "a"}, {1, "b"}, {1, "c"}}, {}, 1},
    {"ZeroLengthPartsAtTheBoundaries",
     [](const Mark& mark) {
         // Parts of no length are all passed in frame 1, the 5 units of the move included, so only
         // the 0.1 s delay puts off "c".
         return Sequence::create({mark("a"), DelayTime::create(0.0f), mark("b"),
                                  MoveBy::create(0.0f, Vec2(5.0f, 0.0f)), DelayTime::create(0.1f), mark("c")});
     },
     10, {{1, "a"}, {1, "b"}, {7, "c"}}, {{1, 5.0f, 0.0f}}, 7},
    {"SpawnLastsAsLongAsItsLongestPart",
     [](const Mark& mark) {
         // The spawn lasts 0.5 s like its move; "end" must wait for that and not for the shorter
         // parts.
         return Sequence::create(
             {Spawn::create({MoveBy::create(0.5f, Vec2(30.0f, 0.0f)),
                             Sequence::create({DelayTime::create(0.25f), mark("short")}), mark("instant")}),
              mark("end")});
     },
     40, {{1, "instant"}, {16, "short"}, {31, "end"}}, {{16, 15.0f}, {31, 30.0f, 0.0f}}, 31},
    {"RepeatCountsEveryLoop",
     [](const Mark& mark) { return Repeat::create(Sequence::create({DelayTime::create(0.1f), mark("tick")}), 3); },
     30, {{7, "tick"}, {13, "tick"}, {19, "tick"}}, {}, 19},
    {"RepeatRestartsARelativeMove",
     [](const Mark&) { return Repeat::create(MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), 3); },
     30, {}, {{7, 10.0f}, {10, 15.0f}, {13, 20.0f}, {19, 30.0f, 0.0f}}, 19},
    {"RepeatForeverKeepsItsBeat",
     [](const Mark& mark) {
         // The beat comes every 6 frames, not 7: only the first loop has a tick for its start
         // state.
         return RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark("tick")}));
     },
     31, {{7, "tick"}, {13, "tick"}, {19, "tick"}, {25, "tick"}, {31, "tick"}}, {}, 0},
    {"EaseInRate2",
     [](const Mark&) { return EaseIn::create(moveTo100(), 2.0f); },
     70, {}, {{31, 25.0f}, {61, 100.0f, 0.0f}}, 61},
    {"EaseInRate3",
     [](const Mark&) { return EaseIn::create(moveTo100(), 3.0f); },
     70, {}, {{31, 12.5f}, {61, 100.0f, 0.0f}}, 61},
    {"EaseOutRate2",
     [](const Mark&) { return EaseOut::create(moveTo100(), 2.0f); },
     70, {}, {{31, 70.7107f}, {61, 100.0f, 0.0f}}, 61},
    {"EaseInOutRate2",
     [](const Mark&) { return EaseInOut::create(moveTo100(), 2.0f); },
     70, {}, {{16, 12.5f}, {31, 50.0f}, {46, 87.5f}, {61, 100.0f, 0.0f}}, 61},
    {"EaseInOutRate08",
     [](const Mark&) { return EaseInOut::create(moveTo100(), 0.8f); },
     70, {}, {{16, 28.7175f}, {31, 50.0f}, {61, 100.0f, 0.0f}}, 61},
    {"ElasticOutOvershootsAndEndsOnTarget",
     [](const Mark&) { return EaseElasticOut::create(moveTo100(), 0.3f); },
     70, {}, {{7, 125.0f}, {16, 91.1612f}, {61, 100.0f, 0.0f}}, 61},
};

class ActionTiming : public ActionFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, AtSixtyFramesPerSecond) {
    const TimingCase& c = GetParam();
    run(c.build([this](const std::string& label) { return mark(label); }));
    int doneFrame = 0;
    std::vector<Probe> seen;
    for (int i = 0; i < c.frames; ++i) {
        step();
        // Only the first empty frame is kept; 0 stays if the action never ends, as the endless row
        // expects.
        if (!doneFrame && manager()->getNumberOfRunningActionsInTarget(node) == 0) doneFrame = frame;
        for (const Probe& probe : c.positions) {
            if (probe.frame != frame) continue;
            if (probe.tolerance == 0.0f) {
                EXPECT_EQ(node->getPositionX(), probe.x) << "frame " << frame;
            } else {
                EXPECT_NEAR(node->getPositionX(), probe.x, probe.tolerance) << "frame " << frame;
            }
        }
    }
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(doneFrame, c.doneFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, ActionTiming, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::testing
