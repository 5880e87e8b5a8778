/*
 * Checks the pool's reuse order, disposal and double-release handling through a listener that
 * creates the objects and logs each callback as text. Tests compare that log, returned pointers
 * and the parked count. The listener is declared before the pool, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Pooling/IPoolingObject.h"
#include "Core/Pooling/ObjectPool.h"

namespace {

struct Thing : IPoolingObject {
    explicit Thing(int id) : id(id) {}
    int id;
};

struct RecordingListener : IPoolListener<Thing> {
    // Owns every object for the listener's lifetime; OnDispose only logs, so raw pointers held by
    // a test stay valid after Dispose.
    std::vector<std::unique_ptr<Thing>> made;
    std::vector<std::string> log;

    Thing* OnCreate() override {
        // The size is read before the push, so ids run 1, 2, 3 in creation order.
        made.push_back(std::make_unique<Thing>(static_cast<int>(made.size()) + 1));
        log.push_back("create " + std::to_string(made.back()->id));
        return made.back().get();
    }
    void OnGet(Thing& t) override { log.push_back("get " + std::to_string(t.id)); }
    void OnRelease(Thing& t) override { log.push_back("release " + std::to_string(t.id)); }
    void OnDispose(Thing& t) override { log.push_back("dispose " + std::to_string(t.id)); }
    // Empties the log as it returns it, so each check sees only the callbacks since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;

} // namespace

TEST(ObjectPool, HandsOutTheLastReleasedFirstAndCreatesOnlyWhenEmpty) {
    RecordingListener listener;
    ObjectPool<Thing> pool(listener);
    Thing* a = pool.Get();
    Thing* b = pool.Get();
    EXPECT_EQ(listener.Take(), (Lines{"create 1", "create 2"})) << "a new object gets no OnGet";
    pool.Release(*a);
    pool.Release(*b);
    EXPECT_EQ(listener.Take(), (Lines{"release 1", "release 2"}));
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(listener.Take(), (Lines{"get 2", "get 1"}));
    // Both parked objects are out again, so this call has to create a third.
    EXPECT_EQ(pool.Get()->id, 3);
}

TEST(ObjectPool, DisposeDropsParkedObjectsNewestFirstAndLeavesHandedOutOnes) {
    RecordingListener listener;
    ObjectPool<Thing> pool(listener);
    Thing* a = pool.Get();
    Thing* b = pool.Get();
    Thing* c = pool.Get();
    pool.Release(*a);
    pool.Release(*b);
    // Discards the create and release lines, leaving only the dispose lines for the next check.
    listener.Take();
    pool.Dispose();
    EXPECT_EQ(listener.Take(), (Lines{"dispose 2", "dispose 1"}));
    EXPECT_EQ(pool.ParkedCount(), 0u);
    pool.Release(*c);
    EXPECT_EQ(pool.Get(), c) << "the pool stays usable after Dispose";
}

TEST(ObjectPool, ReleasingAParkedObjectAgainIsRefused) {
    RecordingListener listener;
    ObjectPool<Thing> pool(listener);
    Thing* a = pool.Get();
    pool.Release(*a);
    // In debug builds the statement runs in a child process, leaving this pool untouched; with
    // NDEBUG it runs here, and the checks below cover the refusal.
    EXPECT_DEBUG_DEATH(pool.Release(*a), "released twice");
    EXPECT_EQ(pool.ParkedCount(), 1u);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_NE(pool.Get(), a) << "two takers never share one object";
}
