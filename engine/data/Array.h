#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

#include <string>

namespace engine {

// The older reference-counted array: holds engine objects in order and
// retains them while they are in it.
class Array : public Ref {
public:
    // Autoreleased empty array.
    static Array* create();
    // Autoreleased array read from the property list at `fullPath` (a full path
    // such as FileUtils::fullPathForFilename gives), every scalar as a String.
    // A missing or unreadable file, or one whose root is not an array, gives an
    // empty array.
    static Array* createWithContentsOfFile(const std::string& fullPath);

    // Null past the end.
    Ref* objectAtIndex(std::size_t index) const;
    std::size_t count() const { return objects_.size(); }
    // Retains the object; a null object is ignored.
    void addObject(Ref* object);
    // Does nothing past the end.
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects() { objects_.clear(); }

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

    virtual bool init() { return true; }

protected:
    Array() = default;
    template <class T, class... Params, class... Args>
    friend T* createWith(bool (T::*)(Params...), Args&&...);

private:
    RefVector<Ref> objects_;
};

} // namespace engine
