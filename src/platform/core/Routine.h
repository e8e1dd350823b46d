// SPDX-License-Identifier: GPL-3.0-or-later
// Routines: a component's function that waits (for a time, or for something to complete, maybe on
// another thread) and resumes on the main thread, in the frame loop after the timed calls.
//   platform::Routine Fetcher::Fetch() {
//       auto request = client->request();
//       co_await platform::Routine::until(*request);
//       ...
//   }
//   engine().startRoutine(*this, Fetch());
// A routine ends, without a further step, once its component's object is inactive in the
// hierarchy or destroyed; it does not come back when the object is activated again.
#pragma once

#include <concepts>
#include <coroutine>
#include <functional>

#include "platform/core/SceneObject.h"

namespace platform {

class Component;

class Routine {
public:
    struct promise_type;

    // What `co_await` takes: built by until() or seconds().
    class Wait {
    public:
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> handle);
        void await_resume() const noexcept {}

    private:
        friend class Routine;
        std::function<bool()> ready_;
        double seconds_ = 0;  // used when ready_ is empty
    };

    struct promise_type {
        Component* owner = nullptr;
        ObjectRef ownerObject;
        std::function<bool()> ready;  // what the routine waits for; empty while it runs
        bool ended = false;           // its object went inactive: it takes no further step

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing runs until the engine hands the routine its owner.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Only the engine's waits may be awaited, so every suspension says what it waits for.
        Wait await_transform(Wait wait) { return wait; }
        // A failing step fails the frame that resumed it, like a failing update.
        void unhandled_exception() { throw; }
    };

    // Resumes at the first frame at which operation.isDone() holds, asked on the main thread
    // only. The operation must outlive the wait: a local of the routine. (Waits take no closures:
    // GCC 12 destroys a closure made inside a co_await expression twice.)
    template <class Operation>
        requires requires(const Operation& operation) {
            { operation.isDone() } -> std::convertible_to<bool>;
        }
    static Wait until(const Operation& operation) {
        Wait wait;
        wait.ready_ = [&operation] { return operation.isDone(); };
        return wait;
    }
    // Resumes at the first frame whose game-clock time is at least this many seconds later.
    static Wait seconds(double delay);

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // The engine's side. begin runs the routine up to its first wait; advance resumes it when what
    // it waits for is ready. Both return whether the routine still waits.
    bool begin(Component& owner);
    bool advance();
    // Ends the routine when its object lies in this tree, which has just become active again: it
    // was inactive in between, even if no frame saw it so.
    void endIfWithin(const SceneObject& root);

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    bool ownerActive() const;

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace platform
