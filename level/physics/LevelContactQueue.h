#pragma once

#include "level/physics/LevelContactInfo.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// Contact records in arrival order, waiting for the end of the sub-step.
// Delivery walks them in order while the hooks it calls may remove records
// (a removed node's) and append new ones: a record removed before its turn
// is not delivered, one appended during the walk is.
//
// Records stay where they were made (blocks that are kept from sub-step to
// sub-step), so a hook is handed the queued record itself: appending never
// moves it, and removal only marks it, leaving what the hook reads as it was.
class LevelContactQueue {
public:
    // A new empty record at the end, for the caller to fill in place.
    LevelContactInfo& schedule();
    // Every record naming the node, delivered or not, keeping the order of the rest.
    void removeRecordsWithNode(const engine::Node* node);
    // Each record still queued when its turn comes (the hooks may grow the
    // queue under it); then empties the queue.
    template <class Deliver>
    void deliverAll(Deliver&& deliver) {
        while (next_ < size_) {
            const Entry& entry = at(next_++);
            if (!entry.removed) deliver(entry.record);
        }
        clear();
    }
    void clear() {
        size_ = 0;
        next_ = 0;
    }

private:
    struct Entry {
        LevelContactInfo record;
        bool removed = false;
    };
    static constexpr std::size_t kBlockSize = 64;
    using Block = std::array<Entry, kBlockSize>;

    Entry& at(std::size_t index) { return (*blocks_[index / kBlockSize])[index % kBlockSize]; }

    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t size_ = 0;
    // The next record to deliver while a walk runs.
    std::size_t next_ = 0;
};
