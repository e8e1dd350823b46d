// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RaiseSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pipit {

namespace {

// How long a client may take to send its request, and a second launch to wait for the answer.
constexpr int kRequestMs = 500;
constexpr int kReplyMs = 2000;

std::string why(const std::string& what) { return what + ": " + std::strerror(errno); }

// The folder exists (made here if not), is a real folder, is ours and nobody else may enter it.
bool privateFolder(const std::filesystem::path& dir, std::string& problem) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = why("cannot make " + dir.string());
        return false;
    }
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0) {
        problem = why("cannot look at " + dir.string());
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        problem = dir.string() + " is not a private folder of this user (a folder, ours, mode 0700)";
        return false;
    }
    return true;
}

bool addressOf(const std::filesystem::path& path, sockaddr_un& address, std::string& problem) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof(address.sun_path)) {
        problem = "the socket path " + text + " is too long";
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Waits until `fd` has `events` or the time is up; false when it is up.
bool await(int fd, short events, std::chrono::steady_clock::time_point until) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

struct Received {
    std::string bytes;
    bool ended = false;  // the peer closed its side after them
};

// Reads until the peer closes its side, `limit` bytes or the time is up.
Received receive(int fd, size_t limit, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    Received got;
    char buffer[16];
    while (got.bytes.size() < limit && await(fd, POLLIN, until)) {
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof(buffer), limit - got.bytes.size()), 0);
        if (n > 0) {
            got.bytes.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            got.ended = true;
            break;
        } else if (errno != EINTR && errno != EAGAIN) {
            break;
        }
    }
    return got;
}

bool sendAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::filesystem::path RaiseSocket::pathFor(const std::filesystem::path& prefsFile) {
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(prefsFile, ignored);
    if (absolute.empty()) absolute = prefsFile;
    // FNV-1a of the preference file's path names its socket, short enough for any folder.
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : absolute.string()) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof(name), "raise-%016llx", static_cast<unsigned long long>(hash));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path dir = runtime && runtime[0] == '/' ? std::filesystem::path(runtime) / "pipit"
                                                                   : absolute.parent_path() / "pipit-run";
    return dir / name;
}

RaiseSocket::RaiseSocket(std::filesystem::path path, std::function<void()> onRaise)
    : path_(std::move(path)), onRaise_(std::move(onRaise)) {
    sockaddr_un address{};
    if (!privateFolder(path_.parent_path(), problem_) || !addressOf(path_, address, problem_)) return;
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0) {
        // Left by a copy that ended without removing it; ours to replace, as we hold the lock.
        if (!S_ISSOCK(info.st_mode)) {
            problem_ = path_.string() + " is in the way: it is not a socket";
            return;
        }
        ::unlink(path_.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        problem_ = why("cannot make a socket");
        return;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0 ||
        ::pipe2(stop_, O_CLOEXEC) != 0) {
        problem_ = why("cannot listen on " + path_.string());
        ::close(fd);
        ::unlink(path_.c_str());
        return;
    }
    fd_ = fd;
    thread_ = std::thread([this] { serve(); });
}

RaiseSocket::~RaiseSocket() {
    if (fd_ < 0) return;
    const char stop = 0;
    while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    ::close(fd_);
    ::close(stop_[0]);
    ::close(stop_[1]);
    ::unlink(path_.c_str());
}

void RaiseSocket::serve() {
    for (;;) {
        pollfd polled[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(polled, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (polled[1].revents != 0) return;
        if ((polled[0].revents & POLLIN) == 0) continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void RaiseSocket::answer(int client) const {
    // Only this user's own processes: the folder keeps others out, and the peer's credentials say so.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) return;
    // The whole message and then the end of it: one byte more, or too late, and it is not the request.
    const Received request = receive(client, kMessage.size() + 1, kRequestMs);
    if (!request.ended || request.bytes != kMessage) return;
    sendAll(client, kReply);
    onRaise_();
}

bool RaiseSocket::ask(const std::filesystem::path& path, std::string* problem) {
    std::string reason;
    sockaddr_un address{};
    bool taken = false;
    if (addressOf(path, address, reason)) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            reason = why("cannot make a socket");
        } else {
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
                reason = why("nothing listens on " + path.string());
            } else if (!sendAll(fd, kMessage) || ::shutdown(fd, SHUT_WR) != 0) {
                reason = why("cannot send to " + path.string());
            } else {
                taken = receive(fd, kReply.size(), kReplyMs).bytes == kReply;
                if (!taken) reason = "the running copy did not answer on " + path.string();
            }
            ::close(fd);
        }
    }
    if (problem) *problem = reason;
    return taken;
}

}  // namespace pipit
