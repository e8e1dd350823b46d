// SPDX-License-Identifier: GPL-3.0-or-later
// Timed calls of components' operations by name. Holds no clock: the frame loop hands it the frame's
// time, and each due call runs with the clock set to its own due time, earliest first (ties in
// scheduling order). Scheduling and cancelling from inside a call is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace platform {

class Component;

class Scheduler {
public:
    // Runs one due call: the component and the operation to run through the registry.
    using Runner = std::function<void(Component&, const std::string& operation)>;

    void schedule(Component& target, const std::string& operation, double due, double period = 0);
    void cancel(const Component& target, const std::string& operation);
    void cancelAll(const Component& target);
    bool pending(const Component& target, const std::string& operation) const;
    size_t size() const { return calls_.size(); }
    // When the earliest call is due; infinity when none is scheduled.
    double nextDue() const;

    // Runs every call due at or before frameTime. setTime moves the clock to each call's due time.
    // A call scheduled during this pass with no delay waits for the next pass, so a call that
    // reschedules itself at once cannot stall the frame.
    void runDue(double frameTime, const std::function<void(double)>& setTime, const Runner& run);

private:
    struct Call {
        Component* target;
        std::string operation;
        double due;
        double period;  // 0: once
        uint64_t sequence;
        uint64_t pass;       // the pass during which it was scheduled, 0 outside passes
        double scheduledAt;  // the running call's time when it was scheduled during a pass
    };
    struct Earlier {
        bool operator()(const Call& a, const Call& b) const {
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        }
    };
    std::set<Call, Earlier> calls_;
    uint64_t nextSequence_ = 0;
    uint64_t currentPass_ = 0;
    bool running_ = false;
    double runningTime_ = 0;
};

}  // namespace platform
