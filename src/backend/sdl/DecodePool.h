// The few threads that decode pictures and sounds for the main thread, made once for the app's
// life: glibc gives each thread its own malloc arena, and threads made afresh for every scene left
// one behind each, holding freed memory. Urgent work (what the next frame shows) goes before the
// rest; the main thread may take a task no worker has begun and run it itself rather than wait.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class DecodePool {
public:
    class Task {
    private:
        friend class DecodePool;
        enum class State { Queued, Running, Done };
        std::function<void()> work;
        State state = State::Queued;
    };
    using TaskRef = std::shared_ptr<Task>;

    // A worker less than the cores, so the main thread keeps one; at least one, at most three.
    static unsigned defaultWorkers();

    explicit DecodePool(unsigned workers = defaultWorkers());
    // Work still queued is dropped: whoever submitted it waits for what it needs before it goes.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
    TaskRef submit(std::function<void()> work, bool urgent = false);
    // Returns once the task has run: here, at once, if no worker has begun it.
    void wait(const TaskRef& task);
    // Returns once the task will not run any more: dropped if no worker has begun it.
    void cancel(const TaskRef& task);
    bool done(const TaskRef& task) const;

    // Hands the memory freed inside every thread's arena back to the system.
    static void trim();

private:
    void run();
    static void runWork(Task& task);

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<TaskRef> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
