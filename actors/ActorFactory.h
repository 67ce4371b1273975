#pragma once

#include <utility>

// Two-phase creation of an actor: its initWithName joins the parent, so a
// half-built actor leaves the parent again before it goes. Autoreleased on
// success; null on failure.
template <class Kind, class... Args>
Kind* createActor(Args&&... args) {
    auto* kind = new Kind();
    if (kind->initWithName(std::forward<Args>(args)...)) {
        kind->autorelease();
        return kind;
    }
    kind->removeFromParentAndCleanup(true);
    delete kind;
    return nullptr;
}
