/*
 * Keeps one reference for each slot of a std::vector of pointers: adding a pointer calls retain()
 * and taking it out calls release(), so an object stored twice is held twice. Copies take
 * references of their own, while moves and sorting only shift pointers and leave the counts alone.
 * Items must not be null, since they are dereferenced without a check.
 */
#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A vector that retains what it holds and releases it when removed.
template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    // The references pass over with the pointers, so nothing is retained here; the source must end
    // up empty, or its destructor would release them again.
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            // After the swap `copy` holds the old items and releases them as it leaves the scope.
            std::swap(items_, copy.items_);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            std::swap(items_, other.items_);
        }
        return *this;
    }

    void pushBack(T* item) { item->retain(); items_.push_back(item); }
    // `index` may equal size(), which appends; a larger one is undefined, as nothing checks it.
    void insert(std::size_t index, T* item) { item->retain(); items_.insert(items_.begin() + index, item); }
    // Removes the first occurrence; false when absent.
    bool eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        item->release();
        return true;
    }
    void erase(std::size_t index) {
        T* item = items_[index];
        items_.erase(items_.begin() + index);
        item->release();
    }
    // The items move to a local vector first, so a destructor that reaches back during the
    // releases finds this one already empty.
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) item->release();
    }
    void replace(std::size_t index, T* item) {
        // Retained first, because `item` may be the object already in the slot, and releasing it
        // could free it.
        item->retain();
        items_[index]->release();
        items_[index] = item;
    }

    bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(std::size_t index) const { return items_.at(index); }
    T* operator[](std::size_t index) const { return items_[index]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    const std::vector<T*>& raw() const { return items_; }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // For stable reordering by the owner (e.g. children sorted by z-order).
    template <class Compare>
    void stableSort(Compare compare) { std::stable_sort(items_.begin(), items_.end(), compare); }

private:
    void retainAll() { for (T* item : items_) item->retain(); }

    std::vector<T*> items_;
};

} // namespace engine
