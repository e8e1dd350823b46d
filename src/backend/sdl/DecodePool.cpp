#include "backend/sdl/DecodePool.h"

#include <SDL2/SDL.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

unsigned DecodePool::defaultWorkers() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1u, 3u);
}

DecodePool::DecodePool(unsigned workers) {
    for (unsigned i = 0; i < std::max(1u, workers); ++i) threads_.emplace_back([this] { run(); });
}

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& t : threads_) t.join();
}

DecodePool::TaskRef DecodePool::submit(std::function<void()> work, bool urgent) {
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    {
        std::lock_guard lock(mutex_);
        if (urgent) queue_.push_front(task);
        else queue_.push_back(task);
    }
    queued_.notify_one();
    return task;
}

void DecodePool::wait(const TaskRef& task) {
    std::unique_lock lock(mutex_);
    if (task->state == Task::State::Queued) {
        // Left in the queue; a worker that reaches it finds it taken.
        task->state = Task::State::Running;
        lock.unlock();
        runWork(*task);
        lock.lock();
        task->state = Task::State::Done;
        finished_.notify_all();
        return;
    }
    finished_.wait(lock, [&] { return task->state == Task::State::Done; });
}

void DecodePool::cancel(const TaskRef& task) {
    std::unique_lock lock(mutex_);
    if (task->state == Task::State::Queued) {
        task->state = Task::State::Done;
        task->work = nullptr;
        return;
    }
    finished_.wait(lock, [&] { return task->state == Task::State::Done; });
}

bool DecodePool::done(const TaskRef& task) const {
    std::lock_guard lock(mutex_);
    return task->state == Task::State::Done;
}

void DecodePool::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        TaskRef task = std::move(queue_.front());
        queue_.pop_front();
        if (task->state != Task::State::Queued) continue;
        task->state = Task::State::Running;
        lock.unlock();
        runWork(*task);
        lock.lock();
        task->state = Task::State::Done;
        finished_.notify_all();
    }
    lock.unlock();
    // SDL keeps a thread's last error (a picture that would not load) in storage of the thread's
    // own, which only a thread SDL made frees by itself.
    SDL_TLSCleanup();
}

void DecodePool::runWork(Task& task) {
    // A task that throws has failed, and what it fills in says so; it never ends the thread (an
    // exception leaving a thread ends the app).
    try {
        task.work();
    } catch (...) {
    }
    task.work = nullptr;  // what it captured goes now, not with the last reference
}

void DecodePool::trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
