/*
 * Exercises the three pieces that pass work and answers between threads: a worker that runs queued
 * functions in order, an event that stays set until it is reset, and a queue that runs posted
 * functions on whichever thread drains it. Many closures write plain, unlocked variables on
 * purpose. That is sound only because each such variable is read after a join, a Stop, a wait on
 * the event, or on the draining thread itself, so an edit that moves a read ahead of that point
 * creates a data race.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ManualResetEvent.h"
#include "engine/platform/UiThread.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

TEST(PlatformUiThread, RunsWorkInOrderOffTheCallingThread) {
    std::vector<int> order;  // touched on the worker only, read after Stop joined it
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    UiThread ui;
    for (int i = 0; i < 500; ++i) {
        // The index is captured by value because the loop goes on while the work waits in the
        // queue.
        ui.RunOnUiThread([&, i] {
            order.push_back(i);
            if (std::this_thread::get_id() == caller) onCaller = true;
        });
    }
    ui.Stop();  // queued work still runs before the worker ends
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(order[i], i);
    EXPECT_FALSE(onCaller);
}

// The exception has to be caught on the worker and logged, because one that escapes a thread
// function ends the process.
TEST(PlatformUiThread, FailingWorkDoesNotStopLaterWork) {
    Log::SetQuiet(true);
    LogCapture log;
    std::atomic<int> ran{0};
    {
        // The inner scope makes the destructor finish the queued work, so both items have run
        // before ran and the log are read.
        UiThread ui;
        ui.RunOnUiThread([] { throw std::runtime_error("bridge broke"); });
        ui.RunOnUiThread([&] { ++ran; });
    }
    Log::SetQuiet(false);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("bridge broke")) << log.Text();
}

TEST(PlatformUiThread, WorkAfterStopIsRefused) {
    UiThread ui;
    ui.Stop();
    Log::SetQuiet(true);
    EXPECT_FALSE(ui.RunOnUiThread([] {}));
    Log::SetQuiet(false);
}

TEST(PlatformEvent, SetWakesAWaiter) {
    ManualResetEvent event;
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        event.Wait();
        woke = true;
    });
    // Nobody has called Set yet, so this wait has to time out. It also gives the waiter time to
    // block.
    EXPECT_FALSE(event.WaitFor(10ms));
    event.Set();
    // If Set failed to wake the waiter, the test would hang here.
    waiter.join();
    EXPECT_TRUE(woke);
}

TEST(PlatformEvent, StaysSetUntilReset) {
    ManualResetEvent event;
    event.Set();
    // Asked twice with no waiting time, because a successful wait must not use up the set state.
    EXPECT_TRUE(event.WaitFor(0ms));
    EXPECT_TRUE(event.WaitFor(0ms)) << "a manual-reset event lets every waiter through";
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.WaitFor(1ms));
    EXPECT_TRUE(ManualResetEvent(true).IsSet());
}

// The synchronous-query pattern: ask the UI thread, block until it answered.
TEST(PlatformEvent, BlockingQueryToTheUiThread) {
    UiThread ui;
    ManualResetEvent answered;
    int answer = 0;
    ui.RunOnUiThread([&] {
        // The answer is written before Set and read after the wait returns. That order is what
        // lets it be a plain int.
        answer = 42;
        answered.Set();
    });
    ASSERT_TRUE(answered.WaitFor(10s));
    EXPECT_EQ(answer, 42);
}

// The asker owns the event and drops it the moment its wait returns, while the UI thread
// may still be inside Set. The sanitizer builds catch a Set that touches it afterwards.
TEST(PlatformEvent, AWaiterMayDestroyTheEventOnceWoken) {
    UiThread ui;
    // Whether the worker is still inside Set when the event goes away depends on timing, so many
    // rounds are needed to meet that overlap.
    for (int i = 0; i < 2000; ++i) {
        auto event = std::make_unique<ManualResetEvent>();
        ManualResetEvent* raw = event.get();
        ui.RunOnUiThread([raw] { raw->Set(); });
        ASSERT_TRUE(event->WaitFor(10s));
        event.reset();
    }
}

TEST(PlatformMainThreadQueue, WorkPostedElsewhereRunsOnTheDrainingThread) {
    MainThreadQueue queue;
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            queue.Post([&, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first means all 100 items are queued before the first Drain, so its count is exact.
    poster.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the main loop drains";
    EXPECT_EQ(queue.Drain(), 100u);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(queue.Drain(), 0u);
}

// A Drain runs only what was queued when it began. Otherwise this function, which posts itself
// again on every run, would keep the first Drain going forever. Here the first Drain makes runs 1
// and leaves one item pending, the second makes it 2, and Clear drops the item left by that.
TEST(PlatformMainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> repost = [&] {
        ++runs;
        queue.Post(repost);
    };
    queue.Post(repost);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Drain();
    EXPECT_EQ(runs, 2);
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(PlatformMainThreadQueue, ConcurrentPostersLoseNothing) {
    MainThreadQueue queue;
    std::atomic<bool> go{false};
    // A plain int will do, because the posted functions run only inside Drain on this thread while
    // the posters merely queue them.
    int total = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < 1000; ++i) queue.Post([&] { ++total; });
        });
    }
    // Releases the four posters together, so that they contend with each other and with the drains
    // below.
    go = true;
    // Drain concurrently with the posters, as the main loop would.
    size_t drained = 0;
    for (int frame = 0; frame < 50; ++frame) drained += queue.Drain();
    for (auto& p : posters) p.join();
    // The 50 frames may end before the posters do. This last Drain, after the joins, picks up the
    // rest of the 4 x 1000 items.
    drained += queue.Drain();
    EXPECT_EQ(drained, 4000u);
    EXPECT_EQ(total, 4000);
}

}  // namespace
