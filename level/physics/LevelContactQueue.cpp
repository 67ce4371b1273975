/*
 * Hands out cleared contact records from reusable blocks and marks those of a removed node, so
 * that the delivery walk skips them without anything moving.
 */
#include "level/physics/LevelContactQueue.h"

LevelContactInfo& LevelContactQueue::schedule() {
    // One block holds 64 records, so the 65th adds a second; clear() keeps both for reuse.
    if (size_ == blocks_.size() * kBlockSize) blocks_.push_back(std::make_unique<Block>());
    Entry& entry = at(size_++);
    entry.removed = false;
    // Field by field, so that the names keep their storage.
    LevelContactInfo& record = entry.record;
    record.nodeA = nullptr;
    record.nodeB = nullptr;
    record.nodeAShapeName.clear();
    record.nodeBShapeName.clear();
    record.nodeAShapeID = 0;
    record.nodeBShapeID = 0;
    record.contactPoint = engine::Vec2();
    record.impulse = 0.0f;
    record.box2dContact = nullptr;
    return record;
}

void LevelContactQueue::removeRecordsWithNode(const engine::Node* node) {
    for (std::size_t i = 0; i < size_; ++i) {
        Entry& entry = at(i);
        if (entry.record.nodeA == node || entry.record.nodeB == node) entry.removed = true;
    }
}
