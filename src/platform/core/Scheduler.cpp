// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Scheduler.h"

#include <limits>

#include <algorithm>

namespace platform {

// Keeps the calls in a set ordered by due time and then sequence, so the first element is the next
// one. A pass takes out one call, runs it and searches again from the start, since the operation
// may have added or removed calls. Each call is stamped with the pass and the running call's time,
// by which runDue holds back those made without delay.
void Scheduler::schedule(Component& target, const std::string& operation, double due, double period) {
    calls_.insert({&target, operation, due, period, nextSequence_++, running_ ? currentPass_ : 0, runningTime_});
}

void Scheduler::cancel(const Component& target, const std::string& operation) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == &target && c.operation == operation; });
}

void Scheduler::cancelAll(const Component& target) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == &target; });
}

bool Scheduler::pending(const Component& target, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.target == &target && c.operation == operation; });
}

double Scheduler::nextDue() const {
    return calls_.empty() ? std::numeric_limits<double>::infinity() : calls_.begin()->due;
}

void Scheduler::runDue(double frameTime, const std::function<void(double)>& setTime, const Runner& run) {
    ++currentPass_;
    running_ = true;
    for (;;) {
        // The earliest call that is due and was not scheduled without delay during this pass.
        auto it = calls_.begin();
        while (it != calls_.end() && it->due <= frameTime && it->pass == currentPass_ && it->due <= it->scheduledAt) ++it;
        if (it == calls_.end() || it->due > frameTime) break;
        Call call = *it;
        // Copied and erased before it runs, so that an operation that cancels itself leaves no
        // dangling iterator.
        calls_.erase(it);
        runningTime_ = call.due;
        if (call.period > 0) {
            Call next = call;
            // Counts from the due time, not the frame time: due 1 with period 0.5 and frame time
            // 2.2 runs at 1, 1.5 and 2. Inserting before the run lets the operation cancel its own
            // repeat.
            next.due = call.due + call.period;
            next.sequence = nextSequence_++;
            next.pass = 0;
            calls_.insert(std::move(next));
        }
        setTime(call.due);
        run(*call.target, call.operation);
    }
    running_ = false;
    runningTime_ = 0;
    setTime(frameTime);
}

}  // namespace platform
