/*
 * Checks reference counting through AutoreleasePool, the holders RefVector, RefMap and RefPtr, and
 * createWith. A new object starts with a count of one, owned by whoever made it, and the holders
 * add one for each place it occupies. Probe adds to a counter in the test when it is destroyed, so
 * a test can see the end of an object without touching it afterwards. The newest living pool takes
 * the autoreleased objects.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// Counts its own destruction and can run something when it goes.
class Probe : public Ref {
public:
    // The counter is borrowed, so it must outlive the probe.
    explicit Probe(int* destroyed, std::function<void()> onDestroy = {})
        : destroyed_(destroyed), onDestroy_(std::move(onDestroy)) {}
    ~Probe() override {
        ++*destroyed_;
        if (onDestroy_) onDestroy_();
    }

private:
    int* destroyed_;
    std::function<void()> onDestroy_;
};

TEST(AutoreleasePoolTest, DrainReleasesOnceAndKeepsRetainedObjects) {
    AutoreleasePool pool;
    int destroyed = 0;
    auto* dropped = new Probe(&destroyed);
    auto* kept = new Probe(&destroyed);
    dropped->autorelease();
    kept->autorelease();
    // The count goes from 1 to 2, and the drain takes it back to 1, so this probe survives while
    // the other reaches 0.
    kept->retain();
    EXPECT_TRUE(pool.contains(kept));
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(pool.size(), 0u);
    pool.drain(); // a second drain must not release again
    EXPECT_EQ(destroyed, 1);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(AutoreleasePoolTest, ObjectsAutoreleasedDuringDrainWaitForTheNextDrain) {
    AutoreleasePool pool;
    int destroyed = 0;
    // Set from inside the first drain, when the dying probe autoreleases a new one. That drain
    // must leave the newcomer in the pool, so the count of destroyed probes is 1 first and 2 after
    // the next drain.
    Probe* late = nullptr;
    (new Probe(&destroyed, [&] { late = static_cast<Probe*>((new Probe(&destroyed))->autorelease()); }))
        ->autorelease();
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(pool.contains(late));
    pool.drain();
    EXPECT_EQ(destroyed, 2);
}

TEST(AutoreleasePoolTest, NestedPoolTakesObjectsUntilItGoes) {
    int destroyed = 0;
    AutoreleasePool outer;
    {
        AutoreleasePool inner;
        (new Probe(&destroyed))->autorelease();
        EXPECT_EQ(&AutoreleasePool::current(), &inner);
        EXPECT_EQ(outer.size(), 0u);
    }
    // The inner pool's destructor releases what it still holds and makes the outer pool current
    // again.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(&AutoreleasePool::current(), &outer);
}

TEST(RefContainersTest, RetainCountsFollowMembership) {
    int destroyed = 0;
    auto* a = new Probe(&destroyed);
    auto* b = new Probe(&destroyed);
    {
        RefVector<Probe> vector;
        vector.pushBack(a);
        vector.pushBack(a);
        vector.insert(0, b);
        // One reference from the test and one for each of the two places in the vector.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // A copy retains every element again: a goes from 3 to 5, b from 2 to 3.
        RefVector<Probe> copy = vector;
        EXPECT_EQ(a->getReferenceCount(), 5u);
        EXPECT_TRUE(vector.eraseObject(a)); // first occurrence only
        EXPECT_EQ(a->getReferenceCount(), 4u);
        vector.replace(0, a); // b out, a in
        EXPECT_EQ(b->getReferenceCount(), 2u);
        // A move hands the references over, so a stays at 5: the test's own, two in vector and two
        // in moved.
        RefVector<Probe> moved = std::move(copy);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(a->getReferenceCount(), 5u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    {
        RefMap<int, Probe> map;
        map.insert(1, a);
        map.insert(1, b); // replacing releases the old value
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        EXPECT_EQ(map.at(2), nullptr);
        RefMap<int, Probe> copy = map;
        EXPECT_EQ(b->getReferenceCount(), 3u);
        EXPECT_TRUE(map.erase(1));
        EXPECT_FALSE(map.erase(1));
    }
    EXPECT_EQ(b->getReferenceCount(), 1u);
    {
        RefPtr<Probe> first = a;
        RefPtr<Probe> second = first;
        second = a; // self-assignment of the same object keeps the count
        // The test, first and second hold one reference each.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        first = b;
        second.reset();
        EXPECT_EQ(a->getReferenceCount(), 1u);
    }
    EXPECT_EQ(destroyed, 0);
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(RefContainersTest, ClearingAVectorFromAnElementsDestructorIsSafe) {
    int destroyed = 0;
    RefVector<Probe> vector;
    // The lambda clears the vector while the vector is already being cleared, so clear() has to
    // cope with being entered again. A final count of 2 shows that each probe went exactly once.
    auto* last = new Probe(&destroyed, [&] { vector.clear(); });
    vector.pushBack(last);
    last->release();
    vector.pushBack(new Probe(&destroyed));
    // Gives up the test's own reference, leaving the vector as sole owner.
    vector.back()->release();
    vector.clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(vector.empty());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

class Made : public Ref {
public:
    // Hands its argument back, so the test chooses whether createWith sees a failure.
    bool init(bool succeed) { return succeed; }
};

TEST(CreateWithTest, FailedInitialiserGivesNullAndSuccessIsAutoreleased) {
    AutoreleasePool pool;
    EXPECT_EQ(createWith(&Made::init, false), nullptr); // deleted, so ASan sees no leak
    Made* made = createWith(&Made::init, true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pool.contains(made));
}

} // namespace
} // namespace engine
