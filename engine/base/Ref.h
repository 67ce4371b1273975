#pragma once

#include <utility>

namespace engine {

// Intrusive reference count shared by every engine object. An object starts
// with one reference owned by its creator; autorelease() hands that reference
// to the current pool, which drops it when the frame ends.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Two-phase creation: allocate, run the virtual initialiser, autorelease on
// success, delete on failure. `T::init(args...)` must return bool.
template <class T, class... Params, class... Args>
T* createWith(bool (T::*initialiser)(Params...), Args&&... args) {
    T* object = new T();
    if ((object->*initialiser)(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
