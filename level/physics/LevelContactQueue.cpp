#include "level/physics/LevelContactQueue.h"

void LevelContactQueue::removeRecordsWithNode(const engine::Node* node) {
    std::size_t kept = 0;
    std::size_t nextAfterRemoval = next_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].nodeA == node || records_[i].nodeB == node) {
            if (i < next_) --nextAfterRemoval;
            continue;
        }
        if (kept != i) records_[kept] = std::move(records_[i]);
        ++kept;
    }
    records_.resize(kept);
    next_ = nextAfterRemoval;
}
