// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pipit {

std::filesystem::path InstanceLock::lockFileOf(const std::filesystem::path& prefsFile) {
    return prefsFile.string() + ".lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& prefsFile) {
    const auto file = lockFileOf(prefsFile);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem_ = "cannot make " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        problem_ = heldElsewhere_ ? "Pipit is already running on " + prefsFile.string()
                                  : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace pipit
