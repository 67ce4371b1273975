/*
 * Checks how the dispatcher handles custom, keyboard, mouse and touch events, and how a Touch
 * tracks its positions. The dispatcher tests follow one path: register listeners on the director's
 * dispatcher, dispatch events, then compare what the callbacks recorded in local variables.
 * Callbacks run inside the dispatch call, so the records can be read as soon as it returns. The
 * callbacks hold references to those locals, so nothing may be dispatched to them after the test
 * body ends.
 */
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// The first setTouchInfo sets start, previous and current location alike, which makes the delta
// zero. Later calls shift the current location into the previous one and leave the start alone.
TEST(Touch, KeepsItsStartAndMovesThePreviousLocation) {
    Touch touch;
    touch.setTouchInfo(3, 10.0f, 20.0f);
    EXPECT_EQ(touch.getID(), 3);
    EXPECT_EQ(touch.getStartLocation(), Vec2(10.0f, 20.0f));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(10.0f, 20.0f));
    EXPECT_EQ(touch.getDelta(), Vec2());

    // Two moves are needed: after one, the previous location would still equal the start, and a
    // mix-up of the two would pass. The final delta is (16 - 15, 17 - 18) = (1, -1).
    touch.setTouchInfo(3, 15.0f, 18.0f);
    touch.setTouchInfo(3, 16.0f, 17.0f);
    EXPECT_EQ(touch.getLocation(), Vec2(16.0f, 17.0f));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(15.0f, 18.0f));
    EXPECT_EQ(touch.getDelta(), Vec2(1.0f, -1.0f));
    EXPECT_EQ(touch.getStartLocation(), Vec2(10.0f, 20.0f));
}

class Dispatcher : public testing::EngineFixture {
protected:
    EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // Sends a press and a release with no move between them. The touches are borrowed, so the
    // caller keeps them alive through both dispatches.
    void tap(const std::vector<Touch*>& touches) {
        for (Code code : {Code::BEGAN, Code::ENDED}) {
            // A fresh event for each phase keeps anything set on the first from leaking into the
            // second.
            EventTouch event;
            event.setEventCode(code);
            event.setTouches(touches);
            dispatcher()->dispatchEvent(&event);
        }
    }

    using Code = EventTouch::EventCode;
};

TEST_F(Dispatcher, CustomEventsReachTheListenersOfTheirNameWithTheUserData) {
    Strings heard;
    // This callback dereferences the user data, so it has to be removed before "ping" is
    // dispatched without a payload further down.
    EventListenerCustom* plain = dispatcher()->addCustomEventListener("ping", [&](EventCustom* event) {
        heard.push_back("plain:" + std::to_string(*static_cast<int*>(event->getUserData())));
    });
    auto* early = EventListenerCustom::create("ping", [&](EventCustom* event) { heard.push_back("early:" + event->getEventName()); });
    // Registered second but with priority -1, so it has to be heard before the plain listener.
    dispatcher()->addEventListenerWithFixedPriority(early, -1);
    dispatcher()->addCustomEventListener("pong", [&](EventCustom*) { heard.push_back("pong"); });

    int payload = 7;
    dispatcher()->dispatchCustomEvent("ping", &payload);
    EXPECT_EQ(heard, (Strings{"early:ping", "plain:7"}));

    heard.clear();
    dispatcher()->removeEventListener(plain);
    dispatcher()->dispatchCustomEvent("ping");
    // A name without listeners is no error and adds nothing to the log.
    dispatcher()->dispatchCustomEvent("nobody listens");
    EXPECT_EQ(heard, (Strings{"early:ping"}));
}

TEST_F(Dispatcher, TheBackKeyArrivesAsPressedThenReleased) {
    Strings heard;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        heard.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "pressed back" : "pressed other");
    };
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        heard.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "released back" : "released other");
    };
    dispatcher()->addEventListenerWithFixedPriority(keys, 1);

    // The flag selects the callback: true runs onKeyPressed, false runs onKeyReleased.
    EventKeyboard pressed(EventKeyboard::KeyCode::KEY_BACK, true);
    EventKeyboard released(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher()->dispatchEvent(&pressed);
    dispatcher()->dispatchEvent(&released);
    EXPECT_EQ(heard, (Strings{"pressed back", "released back"}));
}

TEST_F(Dispatcher, TheMouseWheelReachesTheScrollCallbackOnly) {
    // Keeps pointers to events on the stack. They can be read after the dispatch because scroll
    // lives until the end of the test.
    std::vector<EventMouse*> scrolls;
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseScroll = [&](EventMouse* event) { scrolls.push_back(event); };
    dispatcher()->addEventListenerWithFixedPriority(mouse, 1);

    // The listener has no callback for moves, so this event has to pass without a call and without
    // a failure.
    EventMouse move(EventMouse::MouseEventType::MOVE);
    dispatcher()->dispatchEvent(&move);
    EventMouse scroll(EventMouse::MouseEventType::SCROLL);
    scroll.setScrollData(0.0f, -1.0f);
    scroll.setCursorPosition(100.0f, 50.0f);
    dispatcher()->dispatchEvent(&scroll);

    // Stops the test here if the count is wrong, since the lines below index the first element.
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0]->getScrollY(), -1.0f);
    EXPECT_EQ(scrolls[0]->getLocation(), Vec2(100.0f, 50.0f));
}

// A refused registration leaves the listener unregistered and reusable: the same keys listener is
// turned down twice and then accepted with priority 1.
TEST_F(Dispatcher, RefusesBadRegistrationsQuietly) {
    int calls = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++calls; };

    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, nullptr);
    EXPECT_FALSE(keys->isRegistered()) << "no node";
    dispatcher()->addEventListenerWithFixedPriority(keys, 0);
    EXPECT_FALSE(keys->isRegistered()) << "priority 0";

    auto* noBegan = EventListenerTouchOneByOne::create();
    noBegan->onTouchEnded = [](Touch*, Event*) {};
    dispatcher()->addEventListenerWithFixedPriority(noBegan, 1);
    EXPECT_FALSE(noBegan->isRegistered()) << "one-by-one without onTouchBegan";
    EXPECT_EQ(dispatcher()->addCustomEventListener("ping", nullptr), nullptr);

    dispatcher()->addEventListenerWithFixedPriority(keys, 1);
    // Already registered with 1, so this call changes nothing. Had it been taken, the release
    // below would count 2 calls or the priority would read -1.
    dispatcher()->addEventListenerWithFixedPriority(keys, -1);
    EventKeyboard released(EventKeyboard::KeyCode::KEY_ESCAPE, false);
    dispatcher()->dispatchEvent(&released);
    EXPECT_EQ(calls, 1) << "a second registration of the same listener";
    EXPECT_EQ(keys->getFixedPriority(), 1);
}

TEST_F(Dispatcher, ACloneListensForItsOwnNodeWithTheSameSettings) {
    RefPtr<Scene> scene = Scene::create();
    Node* below = Node::create();
    Node* above = Node::create();
    scene->addChild(below, 0);
    scene->addChild(above, 1);
    // The director does not run this scene, so it is entered by hand; listeners on nodes that are
    // not running are skipped.
    scene->onEnter();

    std::vector<Node*> targets;
    auto* original = EventListenerTouchOneByOne::create();
    original->setSwallowTouches(true);
    original->onTouchBegan = [&](Touch*, Event* event) {
        targets.push_back(event->getCurrentTarget());
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(original, below);
    // The clone is taken from a listener that is already registered, yet it can be registered on
    // another node. Its copied callback writes to the same targets vector, and the current target
    // tells the two apart.
    dispatcher()->addEventListenerWithSceneGraphPriority(original->clone(), above);

    RefPtr<Touch> touch = Touch::create();
    touch->setTouchInfo(0, 1.0f, 1.0f);
    // The node above has z 1 and is asked first. Its began returns true and swallows, so the one
    // below is not asked; the release logs nothing because onTouchEnded is unset.
    tap({touch.get()});
    EXPECT_EQ(targets, (std::vector<Node*>{above})) << "the clone claims and swallows";

    scene->onExit();
    scene->cleanup();
}

TEST_F(Dispatcher, NoTouchReachesEitherSceneWhileAFadeRuns) {
    Strings heard;
    auto listen = [&](Scene* scene, const std::string& name) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // The name is copied because the callback outlives this call. Only the began phase is
        // logged, so a tap gives one entry per listener reached.
        listener->onTouchesBegan = [&heard, name](const std::vector<Touch*>&, Event*) { heard.push_back(name); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    };
    // Held here: each frame drains the pool.
    RefPtr<Scene> first = Scene::create();
    RefPtr<Scene> second = Scene::create();
    listen(first, "first");
    listen(second, "second");
    RefPtr<Touch> touch = Touch::create();
    touch->setTouchInfo(0, 1.0f, 1.0f);
    director()->runWithScene(first);
    runFrames(1);
    tap({touch.get()});
    EXPECT_EQ(heard, (Strings{"first"}));

    heard.clear();
    director()->replaceSceneWithFade(second, 0.3f);
    // Taps after each of ten frames, so a listener that hears a touch at any of these points
    // leaves an entry.
    for (int i = 0; i < 10; ++i) {
        runFrames(1);
        tap({touch.get()});
    }
    EXPECT_EQ(heard, Strings{}) << "half way through the fade";

    // Thirty frames after the start of the fade it has to be over, with the second scene alone
    // receiving touches.
    runFrames(20);
    tap({touch.get()});
    EXPECT_EQ(heard, (Strings{"second"}));
}

} // namespace
} // namespace engine
