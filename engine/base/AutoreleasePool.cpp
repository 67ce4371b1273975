#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Engine-thread only. Never destroyed, like the bottom pool it holds (made on
// first need), so nothing in it is released during static teardown.
std::vector<AutoreleasePool*>& poolStack() {
    static auto* stack = new std::vector<AutoreleasePool*>();
    return *stack;
}
} // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    assert(!stack.empty() && stack.back() == this && "pools must nest");
    stack.pop_back();
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        new AutoreleasePool();
    }
    return *stack.back();
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
