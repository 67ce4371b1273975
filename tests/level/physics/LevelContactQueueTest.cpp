/*
 * Drives the contact queue without a physics world: records are scheduled by hand and delivered to
 * a lambda that stands in for a scene's hook. The tests cover what a hook may do to the queue in
 * the middle of a delivery, and that delivered records leave nothing behind for later ones.
 * Records hold plain node pointers, so the test class keeps its three nodes alive by reference.
 */
#include "level/physics/LevelContactQueue.h"

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level::testing {
namespace {

using engine::Node;

class LevelContactQueueTest : public engine::testing::EngineFixture {
protected:
    void schedule(Node* a, Node* b, const std::string& nameA) {
        // The reference is used up before the next schedule() call, so nothing here depends on its
        // staying valid. The fields not set keep their defaults.
        LevelContactInfo& record = queue_.schedule();
        record.nodeA = a;
        record.nodeB = b;
        record.nodeAShapeName = nameA;
        record.nodeBShapeName = "other";
        record.nodeAShapeID = 7;
        record.impulse = 2.5f;
    }

    LevelContactQueue queue_;
    engine::RefPtr<Node> a_ = Node::create();
    engine::RefPtr<Node> b_ = Node::create();
    engine::RefPtr<Node> c_ = Node::create();
};

TEST_F(LevelContactQueueTest, AHookReadsItsRecordWholeWhileItRemovesItsNodeAndAppendsMany) {
    schedule(a_.get(), b_.get(), "first");
    schedule(a_.get(), c_.get(), "second");
    schedule(b_.get(), c_.get(), "third");
    // Enough appended records to outgrow any storage the queue had.
    constexpr int kAppended = 300;
    std::vector<std::string> delivered;
    queue_.deliverAll([&](const LevelContactInfo& record) {
        // Only the first record acts; if the appended ones did too, the delivery would feed itself
        // without end.
        if (record.nodeAShapeName == "first") {
            // "second" names a_ as well and is dropped; "third" holds b_ and c_ and stays.
            queue_.removeRecordsWithNode(a_.get());
            for (int i = 0; i < kAppended; ++i) schedule(b_.get(), c_.get(), "appended");
            // The record handed over is still the one it was.
            EXPECT_EQ(record.nodeA, a_.get());
            EXPECT_EQ(record.nodeB, b_.get());
            EXPECT_EQ(record.nodeBShapeName, "other");
            EXPECT_EQ(record.nodeAShapeID, 7);
            EXPECT_EQ(record.impulse, 2.5f);
        }
        delivered.push_back(record.nodeAShapeName);
    });
    // "first", "third" and the 300 appended ones: what a hook schedules is still handed out in the
    // same delivery.
    ASSERT_EQ(delivered.size(), 2u + kAppended);
    EXPECT_EQ(delivered[0], "first");
    EXPECT_EQ(delivered[1], "third");
    EXPECT_EQ(delivered.back(), "appended");
    int calls = 0;
    // A finished delivery leaves the queue empty.
    queue_.deliverAll([&](const LevelContactInfo&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(LevelContactQueueTest, ARecordScheduledAfterADeliveryStartsEmpty) {
    // Sets names, an id and an impulse a hundred times over, so that any value surviving in reused
    // storage would show below.
    for (int i = 0; i < 100; ++i) schedule(a_.get(), b_.get(), "used");
    // No record names c_, so none is removed.
    queue_.removeRecordsWithNode(c_.get());
    queue_.deliverAll([](const LevelContactInfo&) {});
    const LevelContactInfo& fresh = queue_.schedule();
    const LevelContactInfo empty;
    EXPECT_EQ(fresh.nodeA, empty.nodeA);
    EXPECT_EQ(fresh.nodeB, empty.nodeB);
    EXPECT_EQ(fresh.nodeAShapeName, empty.nodeAShapeName);
    EXPECT_EQ(fresh.nodeBShapeName, empty.nodeBShapeName);
    EXPECT_EQ(fresh.nodeAShapeID, empty.nodeAShapeID);
    EXPECT_EQ(fresh.nodeBShapeID, empty.nodeBShapeID);
    EXPECT_EQ(fresh.contactPoint, empty.contactPoint);
    EXPECT_EQ(fresh.impulse, empty.impulse);
    EXPECT_EQ(fresh.box2dContact, empty.box2dContact);
}

} // namespace
} // namespace level::testing
