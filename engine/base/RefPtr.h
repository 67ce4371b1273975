/*
 * Holds one reference for as long as it points at an object, and tolerates null throughout. Copies
 * add a reference, while moves hand over the existing one and leave the source null.
 */
#pragma once

#include "engine/base/Ref.h"

#include <utility>

namespace engine {

// Owning pointer to a reference-counted object: retains on assignment,
// releases on reset and destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference to the creator's own, so a fresh object stands at 2 until the creator
    // releases or autoreleases it.
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Assigning the object already held changes no count.
        if (object != object_) {
            T* previous = object_;
            object_ = object;
            // The new object is stored and retained before the old one is released, since the old
            // one may hold the last other reference to it.
            retainObject();
            if (previous) previous->release();
        }
        return *this;
    }

    void reset() { *this = nullptr; }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Lends the pointer without retaining it.
    operator T*() const { return object_; }

private:
    void retainObject() { if (object_) object_->retain(); }
    void releaseObject() { if (object_) object_->release(); }

    T* object_ = nullptr;
};

} // namespace engine
