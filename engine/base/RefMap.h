/*
 * Keeps raw pointers in a std::map, where each entry accounts for one reference to its value.
 * Inserting and copying add references; replacing, erasing, clearing and destruction give them
 * back. Lookups and iteration lend the pointer without retaining it.
 */
#pragma once

#include "engine/base/Ref.h"

#include <map>

namespace engine {

// An ordered map that retains its values and releases them when replaced or removed.
template <class Key, class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap& other) : items_(other.items_) { for (auto& [k, v] : items_) v->retain(); }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            // The copy retains the new values first; after the swap its destructor releases the
            // old ones.
            RefMap copy(other);
            std::swap(items_, copy.items_);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    void insert(const Key& key, T* value) {
        // Retaining first matters when the key already holds this same value: a count of 1 goes to
        // 2 and back, not through zero. The value must not be null.
        value->retain();
        auto [it, added] = items_.emplace(key, value);
        if (!added) {
            it->second->release();
            it->second = value;
        }
    }
    bool erase(const Key& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return false;
        T* value = it->second;
        // The entry goes before the release, whose destructor may reach back into this map.
        items_.erase(it);
        value->release();
        return true;
    }
    void clear() {
        // Emptied first for the same reason, so the loop runs over a map nobody else can change.
        std::map<Key, T*> old;
        old.swap(items_);
        for (auto& [k, v] : old) v->release();
    }
    // Null when absent.
    T* at(const Key& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second;
    }
    bool contains(const Key& key) const { return items_.count(key) != 0; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::map<Key, T*> items_;
};

} // namespace engine
