/*
 * Exercises the table of pending downloads. sendRequest files a request under a random id and
 * hands it to the transport, here the fake service; progress and completion come back with that id
 * and are routed to the request's own blocks, and completion takes it out of the table. A test
 * ends its requests itself or leaves them to the fake service's destructor.
 */
#include "platform/DownloadManager.h"

#include "FakeDownloadService.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/time/TaskQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

class DownloadManagerTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so a queued failure still finds the vectors
    // that its block writes to.
    void TearDown() override {
        engine::TaskQueue::engineThread().runPending();
        engine::AutoreleasePool::current().drain();
    }

    // What the blocks saw. Declared before the service, whose clean-up
    // completes the requests left open and so still reaches them.
    std::vector<std::pair<int, bool>> first, second;
    std::vector<float> seen;
    std::vector<bool> outcomes;
    DownloadManager* manager = DownloadManager::sharedManager();
    FakeDownloadService service;
};

TEST_F(DownloadManagerTest, EachCompletionReachesOnlyItsOwnRequestOnce) {
    DMRequest* a = manager->sendRequest("http://a", "/tmp/a", [&](DMRequest* r, bool ok, int) { first.push_back({r->getID(), ok}); }, nullptr);
    DMRequest* b = manager->sendRequest("http://b", "/tmp/b", [&](DMRequest* r, bool ok, int) { second.push_back({r->getID(), ok}); }, nullptr);
    ASSERT_NE(a->getID(), b->getID());
    ASSERT_EQ(service.requests.size(), 2u);
    EXPECT_EQ(service.requests[0].url, "http://a");
    EXPECT_EQ(service.requests[0].path, "/tmp/a");
    EXPECT_EQ(service.requests[0].id, a->getID());

    // Copied out because completion drops the table's reference, after which b may no longer be
    // usable for the second report.
    const int idB = b->getID();
    manager->requestDidComplete(idB, true, 200);
    manager->requestDidComplete(idB, false, 500);  // a second report for a finished id
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::pair<int, bool>>{{idB, true}}));
}

TEST_F(DownloadManagerTest, ProgressReachesItsRequestAndAnEmptyProgressBlockIsHarmless) {
    DMRequest* tracked = manager->sendRequest("u", "p", nullptr, [&](DMRequest*, float percent) { seen.push_back(percent); });
    DMRequest* silent = manager->sendRequest("u", "p", nullptr, nullptr);
    manager->requestProgressChanged(tracked->getID(), 37.0f);
    manager->requestProgressChanged(silent->getID(), 50.0f);
    // Drawn ids are never negative, so this report belongs to no request and must be ignored.
    manager->requestProgressChanged(-5, 10.0f);
    EXPECT_EQ(seen, std::vector<float>{37.0f});
}

TEST_F(DownloadManagerTest, ADownloadStartedInsideACompletionGetsAFreshId) {
    // Reseeding inside the completion makes the next draw the finishing
    // request's id, which is still in the table during the call.
    int finishing = -1;
    int started = -1;
    manager->seedRandomID(3);
    DMRequest* first = manager->sendRequest("u", "p", [&](DMRequest* r, bool, int) {
        finishing = r->getID();
        manager->seedRandomID(3);
        started = manager->sendRequest("u2", "p2", nullptr, nullptr)->getID();
    }, nullptr);
    manager->requestDidComplete(first->getID(), true, 0);
    // Both ids start at -1, so this check first proves that the inner sendRequest ran; otherwise
    // the comparison below would say nothing about it.
    EXPECT_NE(started, -1);
    EXPECT_NE(started, finishing);
}

TEST_F(DownloadManagerTest, IdsAreDrawnFromTheirOwnStreamAndSkipPendingIds) {
    // The same seed gives the same first draw. After reseeding, lrand48 must return gameDraw
    // again, which it would not if drawing an id had advanced this stream.
    srand48(7);
    const long gameDraw = lrand48();
    srand48(7);
    manager->seedRandomID(42);
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) {
        const int id = manager->sendRequest("u", "p", nullptr, nullptr)->getID();
        EXPECT_GE(id, 0);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(lrand48(), gameDraw);  // the game's stream did not move

    // The seed restarts the stream at the first id of the loop. That id and the ones after it are
    // still pending, so getRandomID has to keep drawing until it meets a free one.
    manager->seedRandomID(42);
    const int repeated = manager->getRandomID();
    EXPECT_FALSE(ids.count(repeated)) << "an id still pending was handed out again";
}

TEST_F(DownloadManagerTest, CompletionDropsTheTableReference) {
    DMRequest* request = manager->sendRequest("u", "p", nullptr, nullptr);
    // The extra reference keeps the object alive past its completion, so that its count can still
    // be read. Exactly one reference, the table's, has to be gone by then.
    request->retain();
    const unsigned whilePending = request->getReferenceCount();
    manager->requestDidComplete(request->getID(), true, 0);
    EXPECT_EQ(request->getReferenceCount(), whilePending - 1);
    request->release();
}

TEST_F(DownloadManagerTest, AnUnreachableServiceCompletesWithFailureOnTheNextFrame) {
    service.reachable = false;
    manager->sendRequest("u", "p", [&](DMRequest*, bool ok, int code) {
        outcomes.push_back(ok);
        // No service reported a code here, so the manager supplies its own.
        EXPECT_EQ(code, DownloadManager::kServiceUnreachable);
    }, nullptr);
    EXPECT_TRUE(outcomes.empty()) << "the caller must not be re-entered from inside sendRequest";
    engine::TaskQueue::engineThread().runPending();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

} // namespace
