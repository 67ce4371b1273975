/*
 * Wraps a RefVector with index and null checks, so out-of-range calls do nothing or give null, and
 * fills a new array from a property list file by reading its bytes and parsing them into it.
 */
#include "engine/data/Array.h"

#include "engine/data/FileBytes.h"
#include "engine/data/PropertyList.h"

namespace engine {

Array* Array::create() { return createWith(&Array::init); }

Array* Array::createWithContentsOfFile(const std::string& fullPath) {
    Array* array = create();
    std::string bytes;
    // A failed read skips the parse and leaves the array empty.
    if (array && readFileBytes(fullPath, bytes)) plist::parse(bytes, *array);
    return array;
}

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}

void Array::addObject(Ref* object) {
    if (object) objects_.pushBack(object);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index < objects_.size()) objects_.erase(index);
}

} // namespace engine
