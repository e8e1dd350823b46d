#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pipit {

namespace {

// A link is refused, not followed (it could point anywhere, and two links could name one file);
// non-blocking so that a FIFO there cannot hold the start up.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

}  // namespace

std::filesystem::path InstanceLock::lockFileOf(const std::filesystem::path& prefsFile) {
    return prefsFile.string() + ".lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& prefsFile) {
    const auto file = lockFileOf(prefsFile);
    const auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0600);
    // A lock file this user may only read still takes the lock.
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        const int error = errno;
        // Nothing can be written here at all (no folder, or not ours to write in): the
        // preferences cannot be saved either.
        unwritable_ = !std::filesystem::is_directory(dir, ignored) || ::access(dir.c_str(), W_OK) != 0;
        problem_ = "cannot make the lock file " + file.string() + ": " +
                   (error == ELOOP ? std::string("it is a symbolic link") : std::strerror(error));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = "cannot use the lock file " + file.string() + ": it is not a regular file";
        ::close(fd);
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
