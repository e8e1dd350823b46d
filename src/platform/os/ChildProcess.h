// SPDX-License-Identifier: GPL-3.0-or-later
// A program run with its arguments as given (no shell, found through PATH), which the caller
// never waits for: it asks, when it likes, whether the program has ended, and that reaps it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
public:
    // Starts argv[0] with argv; empty (errno set to why) when it cannot be started.
    static std::optional<ChildProcess> start(const std::vector<std::string>& argv);

    // True once the program has ended; then it has been reaped. Never waits.
    bool ended();
    int pid() const { return pid_; }

private:
    explicit ChildProcess(int pid) : pid_(pid) {}
    int pid_;
    bool ended_ = false;
};

}  // namespace platform
