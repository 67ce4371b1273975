/*
 * Stores the entries in a vector, which gives the order, and maps each key to its index there,
 * which gives the lookup. The two must change together: for each key, `positions_` holds the index
 * of the entry with that key. Each stored object carries one reference, taken in setObject and
 * given back on replacement or removal.
 */
#include "engine/data/Dictionary.h"

#include "engine/data/FileBytes.h"
#include "engine/data/PropertyList.h"
#include "engine/data/String.h"

namespace engine {

namespace {
const String* sharedEmptyString() {
    // Never freed: readers may hold it past any teardown order.
    static const String* empty = [] {
        String* text = String::create({});
        // create() returns an autoreleased object; this extra reference keeps it alive after the
        // pool lets go.
        text->retain();
        return text;
    }();
    return empty;
}
} // namespace

Dictionary* Dictionary::create() { return createWith(&Dictionary::init); }

Dictionary* Dictionary::createWithContentsOfFile(const std::string& fullPath) {
    Dictionary* dictionary = create();
    std::string bytes;
    if (dictionary && readFileBytes(fullPath, bytes)) plist::parse(bytes, *dictionary);
    return dictionary;
}

Dictionary::~Dictionary() { removeAllObjects(); }

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = positions_.find(key);
    return it == positions_.end() ? nullptr : entries_[it->second].second;
}

const String* Dictionary::valueForKey(const std::string& key) const {
    // The cast gives null both for an absent key and for an object of another type, so one test
    // covers both.
    const auto* text = dynamic_cast<const String*>(objectForKey(key));
    return text ? text : sharedEmptyString();
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) return;
    // Retained before the old value is released, as both may be the same object.
    object->retain();
    // The current size is the index a new entry will get; for a known key emplace changes nothing
    // and `it` points to the existing position.
    auto [it, added] = positions_.emplace(key, entries_.size());
    if (added) {
        entries_.emplace_back(key, object);
        return;
    }
    Ref* previous = std::exchange(entries_[it->second].second, object);
    previous->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = positions_.find(key);
    if (it == positions_.end()) return;
    const std::size_t position = it->second;
    Ref* removed = entries_[position].second;
    positions_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Entries behind the gap moved down by one: removing "b" from a, b, c takes c from 2 to 1. The
    // cost grows with the number of entries behind it.
    for (std::size_t i = position; i < entries_.size(); ++i) positions_[entries_[i].first] = i;
    // Released last: the object's destructor may reach back into this dictionary.
    removed->release();
}

void Dictionary::removeAllObjects() {
    std::vector<Entry> removed;
    // Both containers are empty before the first release, so a destructor that reaches back sees
    // an empty dictionary.
    removed.swap(entries_);
    positions_.clear();
    for (auto& [key, object] : removed) object->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, object] : entries_) keys.push_back(key);
    return keys;
}

} // namespace engine
