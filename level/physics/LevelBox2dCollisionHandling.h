#pragma once

#include "level/physics/LevelBox2dUserData.h"
#include "level/physics/LevelContactInfo.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <box2d/box2d.h>

#include <memory>

namespace engine {
class Node;
}

class LevelContactListenerPimpl;
class LevelGameWorldNode;
class LevelScene;

// The scene's contact handler. Inside the step it asks the scene whether a
// touching pair stays solid and turns every other report between two level
// nodes into a record queued on the game world node, which hands the records
// to the scene's hooks once the sub-step is over.
class LevelBox2dCollisionHandling {
public:
    // Installs its listener on the scene's world; the scene must have a game
    // world node, which is kept alive as long as the handler.
    explicit LevelBox2dCollisionHandling(LevelScene* scene);
    virtual ~LevelBox2dCollisionHandling();
    LevelBox2dCollisionHandling(const LevelBox2dCollisionHandling&) = delete;
    LevelBox2dCollisionHandling& operator=(const LevelBox2dCollisionHandling&) = delete;

    static b2Fixture* getFixtureAFromContact(b2Contact* contact);
    static b2Fixture* getFixtureBFromContact(b2Contact* contact);
    static b2Body* getBodyAFromContact(b2Contact* contact);
    static b2Body* getBodyBFromContact(b2Contact* contact);
    static engine::Node* getNodeAFromContact(b2Contact* contact);
    static engine::Node* getNodeBFromContact(b2Contact* contact);
    // The first point of the contact's world manifold in points; (0, 0) when
    // the manifold has none.
    static engine::Vec2 getPointFromContact(b2Contact* contact);
    // Filled only when both nodes exist and both have a parent.
    static LevelContactInfo getContactInfoForb2Contact(b2Contact* contact);

    void preSolve(b2Contact* contact, const b2Manifold* oldManifold);
    void postSolve(b2Contact* contact, const b2ContactImpulse* impulse);
    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);

private:
    LevelScene* scene_;
    engine::RefPtr<LevelGameWorldNode> gameWorldNode_;
    b2World* world_ = nullptr;
    std::unique_ptr<LevelContactListenerPimpl> listener_;
};

// The forwarding functions whose addresses go into the listener.
void levelContactPreSolveCaller(void* handler, b2Contact* contact, const b2Manifold* oldManifold);
void levelContactPostSolveCaller(void* handler, b2Contact* contact, const b2ContactImpulse* impulse);
void levelContactBeginContactCaller(void* handler, b2Contact* contact);
void levelContactEndContactCaller(void* handler, b2Contact* contact);

// Inline: the contact hooks read them for every contact of every sub-step.
inline b2Fixture* LevelBox2dCollisionHandling::getFixtureAFromContact(b2Contact* contact) {
    return contact->GetFixtureA();
}

inline b2Fixture* LevelBox2dCollisionHandling::getFixtureBFromContact(b2Contact* contact) {
    return contact->GetFixtureB();
}

inline b2Body* LevelBox2dCollisionHandling::getBodyAFromContact(b2Contact* contact) {
    b2Fixture* fixture = getFixtureAFromContact(contact);
    return fixture ? fixture->GetBody() : nullptr;
}

inline b2Body* LevelBox2dCollisionHandling::getBodyBFromContact(b2Contact* contact) {
    b2Fixture* fixture = getFixtureBFromContact(contact);
    return fixture ? fixture->GetBody() : nullptr;
}

inline engine::Node* LevelBox2dCollisionHandling::getNodeAFromContact(b2Contact* contact) {
    return levelNodeOfBody(getBodyAFromContact(contact));
}

inline engine::Node* LevelBox2dCollisionHandling::getNodeBFromContact(b2Contact* contact) {
    return levelNodeOfBody(getBodyBFromContact(contact));
}
