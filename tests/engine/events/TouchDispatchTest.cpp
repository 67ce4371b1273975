/*
 * Runs a table of touch scenarios through the event dispatcher and compares the whole sequence of
 * callbacks as one string. For each case the test builds a stage with a fixed node tree, adds the
 * planned listeners in order, applies the optional arrangement, sends the steps and reads the log.
 * The callbacks all end in one method that first logs the call and then carries out what the plan
 * asks for, such as stopping the event or removing a listener in the middle of a dispatch. The
 * order of the plans matters, because listeners of equal rank are called in the order they were
 * added.
 */
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using Code = EventTouch::EventCode;

// One listener of a case. It logs every call as "name:phase#ids".
struct ListenerPlan {
    // The members have defaults, so a table row names only what differs. Designated initializers
    // must follow the order of declaration, so moving a member here can break rows.
    std::string name{};
    bool allAtOnce = false;
    // Scene-graph priority on this node; fixed priority when empty.
    std::string node{};
    // Read only when node is empty. The dispatcher refuses a fixed priority of 0, so a plan
    // without a node has to set another value.
    int priority = 0;
    // One-by-one: the touch ids its began claims.
    std::set<int> claims{};
    // Applies to one-by-one listeners; an all-at-once plan ignores it, as it ignores claims.
    bool swallow = false;
    // Unlike the removals and the late listener below, this acts on every call, not just the
    // first.
    bool stops = false;
    // Removed on this listener's first call.
    std::string removes{};
    bool removesAll = false;
    // On its first call, registers a one-by-one listener "late" of fixed priority 100.
    bool addsLate = false;
};

// One step is one event: all its ids travel together, which is how a case tests several fingers at
// once.
struct TouchStep {
    Code code;
    std::vector<int> ids;
};

// The scene that a case dispatches on, with its listeners and the log of their calls.
class TouchStage {
public:
    // The tree, drawn in this order: D, scene, B1, B, B2, C, A.
    //   scene ── A (z 1, added first), B (z 0: B1 at z -1, B2 at z 0), C (z 0), D (z -1)
    // "loose" belongs to no scene and never runs.
    explicit TouchStage(EventDispatcher* dispatcher) : dispatcher_(dispatcher) {
        scene_ = Scene::create();
        nodes_["scene"] = scene_.get();
        // A is added first but has the highest z, so a case can tell z-order from order of adding.
        // B and C share z 0, so there the later one, C, is drawn on top and hears touches first.
        addNode("A", scene_.get(), 1);
        addNode("B", scene_.get(), 0);
        addNode("B1", nodes_["B"], -1);
        addNode("B2", nodes_["B"], 0);
        addNode("C", scene_.get(), 0);
        addNode("D", scene_.get(), -1);
        // Has no parent to keep it alive, so the stage holds it in a RefPtr of its own.
        loose_ = Node::create();
        nodes_["loose"] = loose_.get();
        // Makes the tree run without a director. Without it the scene-graph listeners would be
        // skipped, just as the one on "loose" is.
        scene_->onEnter();
    }

    // Ends the run that the constructor started by hand, while scene_ still holds the tree.
    ~TouchStage() {
        scene_->onExit();
        scene_->cleanup();
    }

    EventDispatcher* dispatcher() { return dispatcher_; }
    Scene* scene() { return scene_.get(); }
    // at() throws on a misspelt name, where operator[] would insert a null node and let the case
    // go on.
    Node* node(const std::string& name) { return nodes_.at(name); }
    EventListener* listener(const std::string& name) { return listeners_.at(name); }

    // Also called from inside a dispatch, when a plan adds the "late" listener. The names have to
    // be unique within a case, since a second one would replace the first in listeners_.
    void add(const ListenerPlan& plan) {
        EventListener* listener = plan.allAtOnce ? makeAllAtOnce(plan) : makeOneByOne(plan);
        listeners_[plan.name] = listener;
        if (plan.node.empty()) {
            dispatcher_->addEventListenerWithFixedPriority(listener, plan.priority);
        } else {
            dispatcher_->addEventListenerWithSceneGraphPriority(listener, node(plan.node));
        }
    }

    void send(const TouchStep& step) {
        std::vector<Touch*> touches;
        for (int id : step.ids) {
            // The same Touch object serves an id from its began to its end, so a claim made in one
            // step can be matched in the next.
            RefPtr<Touch>& touch = touches_[id];
            if (!touch) touch = Touch::create();
            // The position depends on the id alone: id 1 sits at (10, 20) in every phase. The
            // cases test who is called, not where.
            touch->setTouchInfo(id, 10.0f * id, 20.0f);
            touches.push_back(touch.get());
        }
        EventTouch event;
        event.setEventCode(step.code);
        event.setTouches(touches);
        dispatcher_->dispatchEvent(&event);
        // Runs after the dispatch because the event holds raw pointers to these touches. A later
        // began with the same id then starts with a new Touch.
        for (int id : step.ids) {
            if (step.code == Code::ENDED || step.code == Code::CANCELLED) touches_.erase(id);
        }
    }

    // Joins the entries with single spaces. With no calls the result is empty, which is what the
    // disabled dispatcher case expects.
    std::string log() const {
        std::string joined;
        for (const std::string& entry : log_) joined += (joined.empty() ? "" : " ") + entry;
        return joined;
    }

private:
    void addNode(const std::string& name, Node* parent, int z) {
        Node* node = Node::create();
        node->setName(name);
        // From here on the parent keeps the node alive; nodes_ stores a plain pointer.
        parent->addChild(node, z);
        nodes_[name] = node;
    }

    static const char* phaseName(Code code) {
        switch (code) {
        case Code::BEGAN: return "began";
        case Code::MOVED: return "moved";
        case Code::ENDED: return "ended";
        case Code::CANCELLED: return "cancelled";
        }
        // Reached only by a value that none of the cases above names.
        return "?";
    }

    // Every callback of every planned listener ends here. The call is logged before any side
    // effect, so a listener that removes itself or stops the event still leaves its entry. Two
    // touches in one call read as "all:began#0,1".
    void note(const ListenerPlan& plan, const std::vector<Touch*>& touches, Event* event) {
        std::string entry = plan.name + ":" + phaseName(static_cast<EventTouch*>(event)->getEventCode()) + "#";
        for (std::size_t i = 0; i < touches.size(); ++i) {
            entry += (i ? "," : "") + std::to_string(touches[i]->getID());
        }
        log_.push_back(entry);
        // A scene-graph listener sees its own node as the current target; one with fixed priority
        // sees none.
        EXPECT_EQ(event->getCurrentTarget(), plan.node.empty() ? nullptr : node(plan.node)) << entry;

        if (plan.stops) event->stopPropagation();
        // insert reports false once the name is known, so what follows happens on the first call
        // only. Otherwise an adder would register another "late" for each event it hears.
        if (!firstCallDone_.insert(plan.name).second) return;
        // A plan may name its own listener here, which is how the case "self" gives up its touch
        // while claiming it.
        if (!plan.removes.empty()) dispatcher_->removeEventListener(listener(plan.removes));
        if (plan.removesAll) dispatcher_->removeAllEventListeners();
        // Registers while the dispatch is still running. The case expects "late" to miss the
        // current event and to come after the adder in the next one.
        if (plan.addsLate) add({.name = "late", .priority = 100});
    }

    EventListener* makeOneByOne(const ListenerPlan& plan) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(plan.swallow);
        // The plan is copied into the callback because the caller's may be a temporary, as it is
        // for "late". The stage is captured by pointer and has to outlive the dispatches.
        listener->onTouchBegan = [this, plan](Touch* touch, Event* event) {
            note(plan, {touch}, event);
            // The return value is the claim. Only a claimed touch brings this listener its later
            // phases: with claims {1}, a step with ids 0 and 1 logs began for both but moved for 1
            // alone.
            return plan.claims.count(touch->getID()) > 0;
        };
        // One callback can serve three phases because note takes the phase from the event.
        auto other = [this, plan](Touch* touch, Event* event) { note(plan, {touch}, event); };
        listener->onTouchMoved = other;
        listener->onTouchEnded = other;
        listener->onTouchCancelled = other;
        return listener;
    }

    EventListener* makeAllAtOnce(const ListenerPlan& plan) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Receives the touches of a step in one call, less those a one-by-one listener swallowed.
        auto every = [this, plan](const std::vector<Touch*>& touches, Event* event) { note(plan, touches, event); };
        listener->onTouchesBegan = every;
        listener->onTouchesMoved = every;
        listener->onTouchesEnded = every;
        listener->onTouchesCancelled = every;
        return listener;
    }

    // Borrowed from the director; the stage does not own it.
    EventDispatcher* dispatcher_;
    RefPtr<Scene> scene_;
    RefPtr<Node> loose_;
    // Plain pointers: scene_ and loose_ keep the nodes alive, directly or through the tree. Code
    // that detaches a node has to hold it itself.
    std::map<std::string, Node*> nodes_;
    // An entry stays when the dispatcher drops its listener, so look a name up only while that
    // listener is registered.
    std::map<std::string, EventListener*> listeners_;
    std::map<int, RefPtr<Touch>> touches_;
    std::vector<std::string> log_;
    // Names of the listeners that have been called at least once.
    std::set<std::string> firstCallDone_;
};

struct TouchCase {
    // Shown in failures and also turned into the name of the test, so it should be short and
    // distinct.
    const char* title;
    std::vector<ListenerPlan> listeners;
    std::vector<TouchStep> steps;
    std::string expected;
    // Runs after the listeners are added, before the first touch.
    std::function<void(TouchStage&)> arrange{};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TouchCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.title; }

// Has to stay above TOUCH_CASES: objects in one file are initialized from top to bottom, and the
// table copies this vector while it is built.
const std::vector<TouchStep> TAP{{Code::BEGAN, {0}}, {Code::MOVED, {0}}, {Code::ENDED, {0}}};

// In the expected strings a space separates calls and "#" precedes the ids. Take the case where 1
// is claimed and swallowed: the swallower is asked for 0 and then for 1, the all-at-once listener
// gets what is left, so began reads "swallower:began#0 swallower:began#1 all:began#0", and moved
// reaches the swallower with 1 and the other with 0.
const TouchCase TOUCH_CASES[] = {
    {"an unclaimed touch reaches every one-by-one listener, then the all-at-once ones",
     {{.name = "onC", .node = "C"}, {.name = "all", .allAtOnce = true, .node = "scene"}, {.name = "onA", .node = "A"}},
     {{Code::BEGAN, {0}}},
     "onA:began#0 onC:began#0 all:began#0"},
    {"a claimed touch moves and ends only at its claimer; unswallowed, the others still see it",
     {{.name = "claimer", .node = "A", .claims = {0}},
      {.name = "other", .node = "C"},
      {.name = "all", .allAtOnce = true, .node = "scene"}},
     TAP,
     "claimer:began#0 other:began#0 all:began#0 claimer:moved#0 all:moved#0 claimer:ended#0 all:ended#0"},
    {"a swallowed touch reaches no listener after the swallower",
     {{.name = "early", .priority = -1},
      {.name = "swallower", .node = "C", .claims = {0}, .swallow = true},
      {.name = "later", .node = "D"},
      {.name = "all", .allAtOnce = true, .node = "scene"}},
     TAP,
     "early:began#0 swallower:began#0 swallower:moved#0 swallower:ended#0"},
    {"a listener that swallows without claiming takes nothing",
     {{.name = "swallower", .node = "A", .swallow = true}, {.name = "later", .node = "C"}},
     {{Code::BEGAN, {0}}, {Code::MOVED, {0}}},
     "swallower:began#0 later:began#0"},
    {"all-at-once listeners get only the touches nobody swallowed",
     {{.name = "swallower", .node = "A", .claims = {1}, .swallow = true},
      {.name = "all", .allAtOnce = true, .node = "scene"}},
     {{Code::BEGAN, {0, 1}}, {Code::MOVED, {0, 1}}, {Code::CANCELLED, {0, 1}}},
     "swallower:began#0 swallower:began#1 all:began#0 swallower:moved#1 all:moved#0 swallower:cancelled#1 "
     "all:cancelled#0"},
    {"fixed priorities below zero come first, then the scene graph, then those above zero",
     {{.name = "p7", .priority = 7},
      {.name = "sceneGraph", .node = "scene"},
      {.name = "m1", .priority = -1},
      {.name = "p3", .priority = 3},
      {.name = "m5", .priority = -5},
      {.name = "p3again", .priority = 3}},
     {{Code::BEGAN, {0}}},
     "m5:began#0 m1:began#0 sceneGraph:began#0 p3:began#0 p3again:began#0 p7:began#0"},
    {"scene-graph listeners go from the topmost node down: z-order first, then tree order",
     {{.name = "D", .node = "D"},
      {.name = "B1", .node = "B1"},
      {.name = "B", .node = "B"},
      {.name = "scene", .node = "scene"},
      {.name = "B2", .node = "B2"},
      {.name = "C", .node = "C"},
      {.name = "A", .node = "A"},
      {.name = "Bagain", .node = "B"}},
     {{Code::BEGAN, {0}}},
     "A:began#0 C:began#0 B2:began#0 B:began#0 Bagain:began#0 B1:began#0 scene:began#0 D:began#0"},
    {"a reordered node moves in the order",
     {{.name = "A", .node = "A"}, {.name = "D", .node = "D"}},
     {{Code::BEGAN, {0}}},
     "D:began#0 A:began#0",
     [](TouchStage& f) { f.scene()->reorderChild(f.node("D"), 2); }},
    {"the listener of a paused node is skipped",
     {{.name = "onA", .node = "A"}, {.name = "onC", .node = "C"}},
     {{Code::BEGAN, {0}}},
     "onC:began#0",
     [](TouchStage& f) { f.node("A")->pause(); }},
    {"pausing a subtree silences its listeners until it is resumed",
     {{.name = "onB", .node = "B"}, {.name = "onB2", .node = "B2"}, {.name = "onC", .node = "C"}},
     {{Code::BEGAN, {0}}},
     "onC:began#0",
     [](TouchStage& f) {
         // Pausing from the scene down silences B, B2 and C; resuming C alone brings back just its
         // listener.
         f.dispatcher()->pauseEventListenersForTarget(f.node("scene"), true);
         f.dispatcher()->resumeEventListenersForTarget(f.node("C"), true);
     }},
    {"the listener of a node outside the running scene is skipped",
     {{.name = "onLoose", .node = "loose"}, {.name = "onC", .node = "C"}},
     {{Code::BEGAN, {0}}},
     "onC:began#0"},
    {"a disabled listener is skipped",
     {{.name = "onA", .node = "A"}, {.name = "fixed", .priority = -1}, {.name = "onC", .node = "C"}},
     {{Code::BEGAN, {0}}},
     "onC:began#0",
     [](TouchStage& f) {
         // Covers both kinds of registration, one on a node and one with fixed priority.
         f.listener("onA")->setEnabled(false);
         f.listener("fixed")->setEnabled(false);
     }},
    {"a node removed with cleanup loses its listeners, also when it comes back",
     {{.name = "onB", .node = "B"}, {.name = "onB1", .node = "B1"}, {.name = "onC", .node = "C"}},
     {{Code::BEGAN, {0}}},
     "onC:began#0",
     [](TouchStage& f) {
         // Holds B while it has no parent; otherwise the removal could destroy it before it is
         // added again. The listener on its child B1 is lost as well, and adding B back restores
         // neither.
         RefPtr<Node> b = f.node("B");
         b->removeFromParent();
         f.scene()->addChild(b.get());
     }},
    {"removing the listeners of a subtree",
     {{.name = "onB", .node = "B"}, {.name = "onB2", .node = "B2"}, {.name = "onC", .node = "C"}},
     {{Code::BEGAN, {0}}},
     "onC:began#0",
     [](TouchStage& f) { f.dispatcher()->removeEventListenersForTarget(f.node("B"), true); }},
    {"stopping propagation ends the dispatch",
     {{.name = "stopper", .node = "A", .stops = true},
      {.name = "other", .node = "C"},
      {.name = "all", .allAtOnce = true, .node = "scene"}},
     {{Code::BEGAN, {0, 1}}},
     "stopper:began#0"},
    {"a listener removed during the dispatch is not called again",
     {{.name = "remover", .node = "A", .removes = "victim"},
      {.name = "victim", .node = "C"},
      {.name = "all", .allAtOnce = true, .node = "scene"}},
     {{Code::BEGAN, {0}}, {Code::BEGAN, {1}}},
     "remover:began#0 all:began#0 remover:began#1 all:began#1"},
    {"removing every listener during the dispatch stops it",
     {{.name = "remover", .node = "A", .removesAll = true},
      {.name = "other", .node = "C"},
      {.name = "all", .allAtOnce = true, .node = "scene"}},
     {{Code::BEGAN, {0}}, {Code::BEGAN, {1}}},
     "remover:began#0"},
    {"a listener that removes itself while claiming keeps nothing",
     {{.name = "self", .node = "A", .claims = {0}, .swallow = true, .removes = "self"},
      {.name = "all", .allAtOnce = true, .node = "scene"}},
     TAP,
     "self:began#0 all:began#0 all:moved#0 all:ended#0"},
    {"a listener added during the dispatch hears from the next event on",
     {{.name = "adder", .node = "A", .addsLate = true}},
     {{Code::BEGAN, {0}}, {Code::BEGAN, {1}}},
     "adder:began#0 adder:began#1 late:began#1"},
    {"a disabled dispatcher delivers nothing",
     {{.name = "onA", .node = "A"}, {.name = "all", .allAtOnce = true, .node = "scene"}},
     TAP,
     "",
     [](TouchStage& f) { f.dispatcher()->setEnabled(false); }},
};

// Adds only the parameter interface, because the fixture already derives from GoogleTest's Test
// and TestWithParam would bring in a second copy of that base.
class TouchDispatch : public testing::EngineFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchDispatch, DeliversInOrder) {
    const TouchCase& c = GetParam();
    TouchStage stage(director()->getEventDispatcher());
    for (const ListenerPlan& plan : c.listeners) stage.add(plan);
    // Runs after the listeners are added because some arrangements look them up by name. Most
    // cases leave it empty, and calling an empty std::function would throw.
    if (c.arrange) c.arrange(stage);
    for (const TouchStep& step : c.steps) stage.send(step);
    EXPECT_EQ(stage.log(), c.expected) << c.title;
}

// Builds a readable test name from the title, since GoogleTest accepts only letters, digits and
// underscores there. "a disabled listener is skipped" at index 11 becomes
// "11_a_disabled_listener_is_skipped".
INSTANTIATE_TEST_SUITE_P(Cases, TouchDispatch, ::testing::ValuesIn(TOUCH_CASES),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             std::string name;
                             // A run of other characters becomes a single underscore, and none is
                             // written at the start.
                             for (const char* c = info.param.title; *c; ++c) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                                 else if (!name.empty() && name.back() != '_') name += '_';
                             }
                             // The index keeps names unique even when the cut at 60 characters
                             // makes two titles equal.
                             return std::to_string(info.index) + "_" + name.substr(0, 60);
                         });

} // namespace
} // namespace engine
