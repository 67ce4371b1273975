#pragma once

#include "engine/base/Ref.h"

#include <utility>

// Two-phase creation of a level object of class T through its initialiser
// (which may be inherited, so the class is named, not deduced): autoreleased
// on success, deleted on failure.
template <class T, class Initialiser, class... Args>
T* levelCreate(Initialiser initialiser, Args&&... args) {
    T* node = new T();
    if ((node->*initialiser)(std::forward<Args>(args)...)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
