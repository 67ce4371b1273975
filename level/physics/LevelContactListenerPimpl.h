#pragma once

#include <box2d/box2d.h>

// Box2D's contact listener for a level world: each callback is passed on to
// the handler through its function pointer, only when both fixtures of the
// contact are present.
class LevelContactListenerPimpl : public b2ContactListener {
public:
    using PreSolveFunction = void (*)(void* handler, b2Contact* contact, const b2Manifold* oldManifold);
    using PostSolveFunction = void (*)(void* handler, b2Contact* contact, const b2ContactImpulse* impulse);
    using ContactFunction = void (*)(void* handler, b2Contact* contact);

    explicit LevelContactListenerPimpl(void* handler) : handler_(handler) {}
    ~LevelContactListenerPimpl() override = default;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void* handler_;
    PreSolveFunction preSolve_ = nullptr;
    PostSolveFunction postSolve_ = nullptr;
    ContactFunction beginContact_ = nullptr;
    ContactFunction endContact_ = nullptr;
};
