// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Routine.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

Routine::Wait Routine::seconds(double delay) {
    Wait wait;
    wait.seconds_ = delay;
    return wait;
}

// Leaves the condition in the promise, where advance() polls it.
void Routine::Wait::await_suspend(std::coroutine_handle<promise_type> handle) {
    promise_type& promise = handle.promise();
    if (ready_) {
        promise.ready = std::move(ready_);
        return;
    }
    const Clock& clock = promise.owner->engine().clock();
    // The due time is fixed at suspension: seconds(2) begun at 10.5 is ready once the clock reads
    // 12.5 or more.
    const double due = clock.time() + seconds_;
    promise.ready = [&clock, due] { return clock.time() >= due; };
}

// Emptying the source handle leaves one owner, so the coroutine frame is destroyed once.
Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::ownerActive() const {
    const SceneObject* object = handle_.promise().ownerObject.get();
    return object && object->activeInHierarchy();
}

bool Routine::begin(Component& owner) {
    promise_type& promise = handle_.promise();
    // Set before the first resume, because await_suspend() reaches the clock through the owner.
    promise.owner = &owner;
    promise.ownerObject = &owner.object();
    if (!ownerActive()) return false;
    handle_.resume();
    return !handle_.done();
}

bool Routine::advance() {
    promise_type& promise = handle_.promise();
    // Checked before ready() is called; resuming a finished coroutine would be undefined
    // behaviour.
    if (handle_.done() || promise.ended || !ownerActive()) return false;
    if (!promise.ready()) return true;
    // Cleared before resuming, because the next co_await stores its own condition during resume();
    // clearing afterwards would erase it.
    promise.ready = nullptr;
    handle_.resume();
    return !handle_.done();
}

void Routine::endIfWithin(const SceneObject& root) {
    // The walk starts at the object itself, so a routine on root ends too.
    for (const SceneObject* o = handle_.promise().ownerObject.get(); o; o = o->parent())
        if (o == &root) handle_.promise().ended = true;
}

}  // namespace platform
