// SPDX-License-Identifier: GPL-3.0-or-later
// The request a second launch sends the running copy: taken whole from this user, anything else
// dropped, and never listened for in a folder others may enter.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/RaiseSocket.h"

namespace fs = std::filesystem;

namespace pipit::testing {
namespace {

// Exercises a local socket whose owner runs a callback for each accepted request. The fixture
// gives a test its own temporary folder, a socket path inside it and a counter that the callback
// raises. Tests start the owner with listen(), send through RaiseSocket::ask or a raw Unix socket,
// then read the counter through raisedAfterAWhile(). The counter is atomic because the callback
// runs on the socket's thread, and teardown ends the socket before its folder is deleted. The last
// test needs no socket and checks only how paths are chosen.
class RaiseSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps parallel runs apart. The name also counts towards the
        // length that must fit in sun_path where tests build the address by hand.
        dir_ = fs::temp_directory_path() /
               ("pipit-raise-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The "run" folder is deliberately not created here, so a test that just calls listen()
        // also checks that RaiseSocket makes it.
        path_ = dir_ / "run" / "raise-test";
    }
    void TearDown() override {
        socket_.reset();
        fs::remove_all(dir_);
    }
    void listen() {
        socket_.emplace(path_, [this] { ++raised_; });
        ASSERT_TRUE(socket_->listening()) << socket_->problem();
    }
    // The requests taken so far, once the socket's thread has had time to take one more.
    int raisedAfterAWhile(int expected) {
        // Waits at most about a second (200 times 5 ms) and stops early once the count is reached.
        // With expected 0 the loop never runs.
        for (int i = 0; i < 200 && raised_.load() < expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The extra pause lets a surplus request show up, so a count that is too high fails as
        // well.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return raised_.load();
    }

    fs::path dir_, path_;
    std::atomic<int> raised_{0};
    std::optional<RaiseSocket> socket_;
};

TEST_F(RaiseSocketTest, ASecondLaunchsRequestReachesTheRunningCopyEachTime) {
    listen();
    std::string problem;
    EXPECT_TRUE(RaiseSocket::ask(path_, &problem)) << problem;
    EXPECT_EQ(raisedAfterAWhile(1), 1);
    EXPECT_TRUE(RaiseSocket::ask(path_, &problem)) << problem;
    EXPECT_EQ(raisedAfterAWhile(2), 2);
    struct stat info {};
    ASSERT_EQ(::lstat(path_.parent_path().c_str(), &info), 0);
    // The mask strips the file type bits, leaving 0700: full access for the owner, none for group
    // or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the folder it made lets nobody else in";
}

TEST_F(RaiseSocketTest, WithNothingListeningTheRequestIsNotTakenAndGoneWithTheCopy) {
    std::string problem;
    EXPECT_FALSE(RaiseSocket::ask(path_, &problem));
    EXPECT_NE(problem.find(path_.string()), std::string::npos) << problem;
    listen();
    socket_.reset();  // the copy ends
    EXPECT_FALSE(fs::exists(fs::symlink_status(path_))) << "its socket goes with it";
    // The problem argument may be left out when the reason isn't wanted.
    EXPECT_FALSE(RaiseSocket::ask(path_));
    EXPECT_EQ(raised_.load(), 0);
}

TEST_F(RaiseSocketTest, ASocketLeftByACopyThatCrashedIsReplaced) {
    fs::create_directories(path_.parent_path());
    // Set explicitly because the mode create_directories gives depends on the umask; an open
    // folder would be refused before the stale socket came into play.
    fs::permissions(path_.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path_.c_str());
    // bind creates the socket file, and closing the descriptor doesn't unlink it, which is just
    // what a crash leaves behind.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);  // the file stays, with nothing behind it
    listen();
    EXPECT_TRUE(RaiseSocket::ask(path_));
    EXPECT_EQ(raisedAfterAWhile(1), 1);
}

// What arrives on the socket other than the one request, sent whole and closed.
struct Stray {
    const char* name;
    std::string bytes;
    bool closes;  // the sender closes its side after the bytes (else it keeps the line open)
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Stray& s, std::ostream* out) { *out << s.name; }

class RaiseSocketStray : public RaiseSocketTest, public ::testing::WithParamInterface<Stray> {};

TEST_P(RaiseSocketStray, IsDroppedWithoutAnAnswerAndTheSocketStillServes) {
    listen();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path_.c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const std::string& bytes = GetParam().bytes;
    if (!bytes.empty()) {
        // MSG_NOSIGNAL turns a broken connection into a failed send rather than a SIGPIPE that
        // would kill the test program.
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Only the sending half is closed: the listener sees the end of the input while this side can
    // still wait for a reply or a hang-up.
    if (GetParam().closes) ::shutdown(fd, SHUT_WR);
    // The socket hangs up without a word (within its half a second for a request).
    pollfd p{fd, POLLIN, 0};
    // A hang-up also makes poll return 1; recv then tells it from an answer, giving 0 for a close,
    // -1 for a reset and a positive count for a reply.
    ASSERT_EQ(::poll(&p, 1, 3000), 1) << "it hangs up";
    char reply[8];
    // Hung up with the stray bytes unread, the line may also be reset.
    EXPECT_LE(::recv(fd, reply, sizeof(reply), 0), 0) << "no answer";
    ::close(fd);
    EXPECT_EQ(raisedAfterAWhile(0), 0);
    EXPECT_TRUE(RaiseSocket::ask(path_)) << "a real request after it is still taken";
    EXPECT_EQ(raisedAfterAWhile(1), 1);
}

// The accepted form is "raise\n" followed by end of input. Each case breaks one part of that;
// LeftOpen has the right bytes but never ends them. The names become test name suffixes, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, RaiseSocketStray,
    ::testing::Values(Stray{"Nothing", "", true}, Stray{"WithoutItsEnd", "raise", true},
                      Stray{"AnotherWord", "quit\n", true}, Stray{"Shouted", "RAISE\n", true},
                      Stray{"TwiceInOne", "raise\nraise\n", true}, Stray{"WithMore", "raise\n--reset", true},
                      Stray{"LeftOpen", "raise\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaiseSocketTest, NeverListensInAFolderOthersMayEnterOrInPlaceOfSomethingElse) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> make;
    };
    const std::vector<Case> cases = {
        {"OpenToOthers", [](const fs::path& folder) {
             fs::create_directories(folder);
             // Amounts to 0755: others can't write here, yet being able to enter is enough for
             // refusal.
             fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec,
                             fs::perm_options::replace);
         }},
        {"ALinkToAFolder", [this](const fs::path& folder) {
             fs::create_directories(dir_ / "elsewhere");
             // The target is private, so the link itself is the only thing left to refuse.
             fs::permissions(dir_ / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
             fs::create_directory_symlink(dir_ / "elsewhere", folder);
         }},
        {"AFileInTheSocketsPlace", [](const fs::path& folder) {
             fs::create_directories(folder);
             fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
             // The temporary stream closes at the end of the statement, so the text is on disk
             // before the socket is tried.
             std::ofstream(folder / "raise") << "keep me";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the folder name, and the check after the loop relies on that to
        // find the kept file.
        const fs::path folder = dir_ / c.name;
        c.make(folder);
        RaiseSocket socket(folder / "raise", [this] { ++raised_; });
        EXPECT_FALSE(socket.listening());
        EXPECT_NE(socket.problem().find(folder.string()), std::string::npos) << socket.problem();
        EXPECT_FALSE(RaiseSocket::ask(folder / "raise"));
    }
    std::string kept;
    std::getline(std::ifstream(dir_ / "AFileInTheSocketsPlace" / "raise"), kept);
    EXPECT_EQ(kept, "keep me") << "what was in the way is left alone";
    EXPECT_EQ(raised_.load(), 0);
}

TEST(RaiseSocketPath, OneSocketAPreferenceFileInTheSessionsRuntimeFolderElseBesideIt) {
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    // Copied into a string because later setenv calls may invalidate the pointer getenv returned.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    const auto a = RaiseSocket::pathFor("/home/a/.local/share/pipit/preferences.json");
    const auto b = RaiseSocket::pathFor("/home/a/other.json");
    EXPECT_EQ(a.parent_path(), fs::path("/run/user/4242/pipit"));
    EXPECT_EQ(b.parent_path(), a.parent_path());
    // Different preference files get different sockets in the same folder, while the same file
    // gives the same path each time.
    EXPECT_NE(a.filename(), b.filename());
    EXPECT_EQ(a, RaiseSocket::pathFor("/home/a/.local/share/pipit/preferences.json"));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RaiseSocket::pathFor("/home/a/other.json").parent_path(), fs::path("/home/a/pipit-run"));
    ::setenv("XDG_RUNTIME_DIR", "relative/dir", 1);  // not a usable runtime folder
    EXPECT_EQ(RaiseSocket::pathFor("/home/a/other.json").parent_path(), fs::path("/home/a/pipit-run"));
    // The checks above are all EXPECT, which carry on after a failure, so the variable is still
    // restored for later tests.
    if (saved) ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace pipit::testing
