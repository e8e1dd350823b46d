// The decode pool: work runs on its threads, urgent work first; the main thread runs a task no
// worker has begun rather than wait for it, and a task cancelled before it began never runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/sdl/DecodePool.h"

namespace platform::testing {
namespace {

// Keeps the pool's only worker busy until let go.
class Gate {
public:
    void hold() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return open_; });
    }
    void open() {
        {
            std::lock_guard lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

TEST(DecodePool, RunsWorkOnItsThreadsAndUrgentWorkFirst) {
    DecodePool pool(1);
    Gate gate;
    std::mutex m;
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        std::lock_guard lock(m);
        order.push_back(what);
    };
    auto blocker = pool.submit([&] { gate.hold(); });
    auto later = pool.submit([&] { note("later"); });
    auto urgent = pool.submit([&] { note("urgent"); }, true);
    gate.open();
    // Not wait(): this thread would run a task itself.
    for (int i = 0; i < 10000 && !(pool.done(later) && pool.done(urgent)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(order, (std::vector<std::string>{"urgent", "later"}));
    pool.wait(blocker);
}

TEST(DecodePool, AWaitedTaskNoWorkerHasBegunRunsOnTheWaitingThread) {
    DecodePool pool(1);
    Gate gate;
    auto blocker = pool.submit([&] { gate.hold(); });
    std::thread::id ranOn;
    auto task = pool.submit([&] { ranOn = std::this_thread::get_id(); });
    pool.wait(task);  // the worker is held: this thread runs it
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(pool.done(task));
    gate.open();
    pool.wait(blocker);
}

TEST(DecodePool, ACancelledTaskThatHadNotBegunNeverRuns) {
    DecodePool pool(1);
    Gate gate;
    auto blocker = pool.submit([&] { gate.hold(); });
    std::atomic<bool> ran{false};
    auto task = pool.submit([&] { ran = true; });
    pool.cancel(task);
    EXPECT_TRUE(pool.done(task));
    gate.open();
    pool.wait(blocker);
    auto after = pool.submit([] {});
    pool.wait(after);  // the worker has been past the cancelled task by now
    EXPECT_FALSE(ran);
}

// A task that throws (a decoder out of memory) has failed; its thread goes on with the next one,
// and whoever waits for it is let go. An exception leaving a thread would end the app.
TEST(DecodePool, ATaskThatThrowsEndsNeitherItsThreadNorTheApp) {
    DecodePool pool(1);
    auto failing = pool.submit([] { throw std::length_error("cannot create std::vector larger than max_size()"); });
    std::atomic<bool> ran{false};
    auto next = pool.submit([&] { ran = true; });
    pool.wait(failing);
    pool.wait(next);
    EXPECT_TRUE(pool.done(failing));
    EXPECT_TRUE(ran);
    auto waitedHere = pool.submit([] { throw std::bad_alloc(); });
    EXPECT_NO_THROW(pool.wait(waitedHere)) << "run by the waiting thread, it does not throw there either";
}

}  // namespace
}  // namespace platform::testing
