// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/SystemUrlOpener.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/os/ChildProcess.h"

extern char** environ;

namespace platform {

namespace {

// The scheme before the first ':' in lower case, or empty when there is none.
std::string schemeOf(const std::string& address) {
    const auto colon = address.find(':');
    // The cast to unsigned char matters because the <cctype> functions are undefined for negative
    // char values.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0]))) return {};
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) {
        const auto u = static_cast<unsigned char>(c);
        // One character outside the scheme alphabet voids the whole result: "my page:x" gives an
        // empty scheme, not "my".
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

// Tells whether the program could be started, without starting it. A name containing a slash is
// tested as a path; other names are tried in the PATH directories in order.
bool onPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    // For "/bin:/usr/bin" the starts are 0 and 5; the next one, 14, exceeds the length of 13 and
    // ends the loop. The min() turns "no further colon" into the end of the string.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The standard output of a short query (no shell, found through PATH), or nothing when it cannot
// start, fails, or has not answered within `limit` (it is then stopped).
std::optional<std::string> answerOf(std::vector<std::string> argv, std::chrono::milliseconds limit) {
    int ends[2];
    // Close-on-exec keeps the child from inheriting the two pipe ends themselves. The copy that
    // dup2 places on standard output lacks the flag, so that one survives the exec.
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::vector<char*> args;
    // The pointers refer into argv's own strings, so argv must stay unchanged until the spawn. The
    // list has to end with a null pointer.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        return std::nullopt;
    }
    std::string out;
    bool timedOut = false;
    // The deadline is fixed once, before reading, so a program that trickles output cannot extend
    // its time with each piece.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // End of file arrives once no write end is open, which is why the parent closed its own copy
    // right after the spawn.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{ends[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            timedOut = true;
            break;
        }
        char buffer[256];
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        // End of file and a read error both stop the loop; the exit status checked below then
        // decides whether the output counts.
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(ends[0]);
    // The kill has to come before waitpid, which would otherwise wait for as long as the hanging
    // program runs.
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Output from a program that was stopped, died from a signal or returned a non-zero code is
    // discarded, even if some was read.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(Log& log, std::vector<std::string> schemes, std::string program)
    : log_(log), schemes_(std::move(schemes)), program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() = default;

std::vector<std::string> SystemUrlOpener::schemesFor(const std::string& storePageAddress) {
    // Web pages, and the store app's own scheme when the store page uses it; nothing else, whatever
    // the settings say (view-source:, smb:, ssh:, help: and the like open files or programs).
    std::vector<std::string> schemes = {"https"};
    if (schemeOf(storePageAddress) == kStoreScheme) schemes.emplace_back(kStoreScheme);
    return schemes;
}

bool SystemUrlOpener::allows(const std::string& address) const {
    const std::string scheme = schemeOf(address);
    // schemeOf returns empty for an address without a valid scheme, so a plain path or a leading
    // '-' is refused here.
    if (scheme.empty() || std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) return false;
    // Refuses spaces, control characters and DEL. Taking the bytes as unsigned lets those from
    // 0x80 up, as in UTF-8 text, pass this test.
    const bool clean = std::none_of(address.begin(), address.end(),
                                    [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    // A non-empty scheme implies a colon right after it, so skipping one more character stays
    // within the string.
    const std::string rest = address.substr(scheme.size() + 1);
    if (!clean || rest.empty()) return false;
    if (scheme == "https") return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
    return true;
}

size_t SystemUrlOpener::reap() {
    std::erase_if(running_, [](ChildProcess& child) { return child.ended(); });
    return running_.size();
}

void SystemUrlOpener::open(const std::string& address) {
    // Finished openers are cleared on each call, even when the address is then refused, so
    // running_ does not keep growing with ended children.
    reap();
    if (!allows(address)) {
        log_.error("not opening '" + address + "': only https and the store's own addresses are opened");
        return;
    }
    auto child = ChildProcess::start({program_, address});
    if (!child) {
        log_.error("could not open " + address + ": " + program_ + " cannot be started (" + std::strerror(errno) + ")");
        return;
    }
    running_.push_back(*child);
}

// Applies the same allows() test as open(), so an address that open() would refuse is reported as
// not openable. For https the opener's presence is enough; another allowed scheme needs a
// registered handler.
bool SystemUrlOpener::canOpen(const std::string& address) {
    if (!allows(address)) return false;
    const std::string scheme = schemeOf(address);
    if (scheme == "https") return onPath(program_);
    // xdg-mime answers from the desktop's files at once; one that hangs counts as no answer.
    const auto handler = answerOf({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme},
                                  std::chrono::milliseconds(2000));
    // A successful query that printed nothing but whitespace means that no handler is registered.
    return handler && std::any_of(handler->begin(), handler->end(), [](unsigned char c) { return !std::isspace(c); });
}

}  // namespace platform
