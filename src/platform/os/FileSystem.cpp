/*
 * Wraps POSIX calls as stateless functions that report failure by their return value and leave the
 * reason in errno, so clean-up after a failure saves errno first. Writing, replacing and syncing
 * the directory are separate steps: a caller that wants to swap a file's contents durably writes a
 * new file, renames it over the old one, then syncs the directory holding it. Reading checks the
 * opened file's type and size before taking its bytes in chunks.
 */
#include "platform/os/FileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// write() may take only part of the bytes, so the rest is offered again from where it stopped.
// Empty input succeeds without a call.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Closes without losing the errno of what failed before.
void closeKeepingErrno(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

}  // namespace

FileSystem::Read FileSystem::readRegularFile(const std::filesystem::path& file, std::string& bytes, size_t limit) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ENOTDIR means that a part of the path before the last is not a directory, so the file cannot
    // exist either.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Read::Missing : Read::Failed;
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the name
    // changes hands meanwhile.
    if (::fstat(fd, &info) != 0) {
        closeKeepingErrno(fd);
        return Read::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Read::NotRegular;
    }
    // Reached only for a regular file, so a Missing or NotRegular result leaves the caller's
    // string as it was. The contents are meaningful only on Ok.
    bytes.clear();
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        ::close(fd);
        errno = EFBIG;
        return Read::Failed;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            closeKeepingErrno(fd);
            return Read::Failed;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > limit) {  // grown since it was measured
            ::close(fd);
            bytes.clear();
            errno = EFBIG;
            return Read::Failed;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return Read::Ok;
}

const char* FileSystem::writeNewFile(const std::filesystem::path& file, const std::string& bytes) {
    // Nothing under the name is the usual case for a new file, so ENOENT is no failure.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return "removing what had the name";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "creating";
    const char* failed = nullptr;
    // Synced before success is reported, so a later rename does not put a name on bytes that have
    // yet to reach the disk.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) failed = "writing";
    if (failed) closeKeepingErrno(fd);
    else if (::close(fd) != 0) failed = "closing";
    if (failed) {
        // unlink may set errno itself, so the reason for the first failure is kept across it.
        const int error = errno;
        ::unlink(file.c_str());
        errno = error;
    }
    return failed;
}

bool FileSystem::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL is taken to mean that the flag is unsupported. Other errors, EEXIST among them, are
    // final.
    if (errno != EINVAL) return false;
    // The file system cannot refuse to replace; check first instead.
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::syncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    closeKeepingErrno(fd);
    return synced;
}

std::filesystem::path FileSystem::homeDirectory() {
    // A HOME that is set but empty counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : ".";
}

int FileSystem::processId() { return static_cast<int>(::getpid()); }

// Signal 0 delivers nothing and only checks the id. EPERM means the process exists but may not be
// signalled, so only ESRCH counts as absent.
bool FileSystem::processExists(int pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

}  // namespace platform
