// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace platform {

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        errno = EINVAL;
        return std::nullopt;
    }
    // The spawn call wants non-const char pointers, so the arguments are copied. The copies must
    // stay unchanged while the pointers into them are in use.
    std::vector<std::string> copies = argv;
    std::vector<char*> pointers;
    for (auto& arg : copies) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns its error instead of setting errno, so it is carried over for the
    // caller.
    if (const int error = ::posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ); error != 0) {
        errno = error;
        return std::nullopt;
    }
    return ChildProcess(static_cast<int>(pid));
}

bool ChildProcess::ended() {
    // Once reaped, the id may go to another process, so it must not be waited for again.
    if (ended_) return true;
    int status = 0;
    pid_t done;
    do {
        // WNOHANG gives 0 while the child still runs, which leaves ended_ false.
        done = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    // Reaped now, or reaped by someone else (ECHILD): either way it is gone.
    ended_ = done == pid_ || (done < 0 && errno == ECHILD);
    return ended_;
}

}  // namespace platform
