/*
 * Checks that a semaphore gives its slots to waiters in arrival order, drops a cancelled waiter
 * and refuses to go above its maximum. The waiting tests start their tasks first, then change the
 * count and step frames before reading the outcome.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/Delay.h"
#include "engine/async/SemaphoreSlim.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {
class Semaphore : public EngineTest {};
}  // namespace

TEST_F(Semaphore, HandsSlotsToWaitersInArrivalOrder) {
    SemaphoreSlim s(1, 1);
    std::vector<int> order;
    auto worker = [&](int id) -> Task<> {
        co_await s.WaitAsync();
        order.push_back(id);
        co_await NextFrame();
        s.Release();
    };
    Task<> a = worker(1), b = worker(2), c = worker(3);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(s.CurrentCount(), 0);
    // Each worker holds the only slot across a frame, so the list grows one id at a time as the
    // slot is passed on.
    Frames(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.CurrentCount(), 1);
}

TEST_F(Semaphore, ACancelledWaiterLeavesTheQueue) {
    SemaphoreSlim s(0, 2);
    CancellationTokenSource cts;
    Task<> cancelled = s.WaitAsync(cts.Token());
    Task<> second = s.WaitAsync();
    cts.Cancel();
    s.Release();
    Frames(1);
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    // The single released slot went to the second waiter, so nothing is left over.
    EXPECT_EQ(s.CurrentCount(), 0);
}

TEST_F(Semaphore, ReleasingBeyondTheMaximumIsAnError) {
    SemaphoreSlim s(1, 1);
    EXPECT_THROW(s.Release(), InvalidOperationError);
    EXPECT_EQ(s.CurrentCount(), 1);
    EXPECT_THROW(SemaphoreSlim(2, 1), ArgumentError);
}
