#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    // Engine-thread only; the bottom pool lives for the whole process.
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

// Made on first need and kept for the life of the process; never destroyed,
// so objects still in it at exit are not released during static teardown.
AutoreleasePool* processPool = nullptr;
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
        processPool = new AutoreleasePool();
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
