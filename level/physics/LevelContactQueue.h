#pragma once

#include "level/physics/LevelContactInfo.h"

#include <cstddef>
#include <utility>
#include <vector>

// Contact records in arrival order, waiting for the end of the sub-step.
// Delivery walks them in order while the hooks it calls may remove records
// (a removed node's) and append new ones: a record removed before its turn
// is not delivered, one appended during the walk is.
class LevelContactQueue {
public:
    // A new empty record at the end, for the caller to fill in place.
    LevelContactInfo& schedule() { return records_.emplace_back(); }
    // Every record naming the node, delivered or not, keeping the order of the rest.
    void removeRecordsWithNode(const engine::Node* node);
    // Each record still queued when its turn comes, moved out (the hooks may
    // grow the queue under it); then empties the queue.
    template <class Deliver>
    void deliverAll(Deliver&& deliver) {
        while (next_ < records_.size()) {
            const LevelContactInfo record = std::move(records_[next_++]);
            deliver(record);
        }
        clear();
    }
    void clear() {
        records_.clear();
        next_ = 0;
    }

private:
    std::vector<LevelContactInfo> records_;
    // The next record to deliver while a walk runs.
    std::size_t next_ = 0;
};
