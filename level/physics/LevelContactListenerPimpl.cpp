/*
 * Relays Box2D's contact callbacks to plain function pointers, passing the opaque handler first; a
 * callback whose pointer is unset is ignored.
 */
#include "level/physics/LevelContactListenerPimpl.h"

namespace {

bool hasBothFixtures(const b2Contact* contact) { return contact->GetFixtureA() && contact->GetFixtureB(); }

} // namespace

void LevelContactListenerPimpl::BeginContact(b2Contact* contact) {
    if (beginContact_ && hasBothFixtures(contact)) beginContact_(handler_, contact);
}

// Box2D also reports an ending contact when a touching body or fixture is destroyed, so this can
// run outside a step.
void LevelContactListenerPimpl::EndContact(b2Contact* contact) {
    if (endContact_ && hasBothFixtures(contact)) endContact_(handler_, contact);
}

void LevelContactListenerPimpl::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    if (preSolve_ && hasBothFixtures(contact)) preSolve_(handler_, contact, oldManifold);
}

void LevelContactListenerPimpl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (postSolve_ && hasBothFixtures(contact)) postSolve_(handler_, contact, impulse);
}
