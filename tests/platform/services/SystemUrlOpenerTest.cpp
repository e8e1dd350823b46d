// Opening a page: only the schemes the app needs, handed to the opener as one argument, and the
// opener process reaped without ever waiting for it.
#include "platform/services/SystemUrlOpener.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using platform::Log;
using platform::LogLevel;
using platform::SystemUrlOpener;

// Checks which addresses an opener accepts, how it starts the program that shows one, and how that
// process is cleaned up afterwards. The address rules are tested from tables of strings. The tests
// that run something put shell scripts in a temporary folder in place of the desktop's own tools:
// one notes its arguments and then blocks on a named pipe, so the test decides when the process
// ends, and another answers whether a scheme has a handler. Errors are collected through a sink on
// the log.
struct AddressCase {
    const char* address;
    bool opened;
};

class SystemUrlOpenerAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SystemUrlOpenerAddresses, OpenOnlyTheSchemesTheAppNeeds) {
    Log log;
    // The schemes are listed in lower case, yet an address in capitals must match too. The whole
    // scheme counts, so http is not let in by https.
    const SystemUrlOpener opener(log, {"https", "market"});
    EXPECT_EQ(opener.allows(GetParam().address), GetParam().opened) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemUrlOpenerAddresses,
    ::testing::Values(AddressCase{"https://pipit.invalid/privacy", true}, AddressCase{"HTTPS://pipit.invalid/x", true},
                      AddressCase{"https://a.b/c?d=e&f=g#h", true}, AddressCase{"market://details?id=app.pipit", true},
                      // Local files, scripts and pages the app never needs.
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"FILE:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false}, AddressCase{"data:text/html,hi", false},
                      AddressCase{"http://pipit.invalid/privacy", false}, AddressCase{"smb://host/share", false},
                      // Relative paths, which the opener would take for files.
                      AddressCase{"privacy.html", false}, AddressCase{"/etc/passwd", false}, AddressCase{"./x", false},
                      AddressCase{"../x", false}, AddressCase{"//host/x", false}, AddressCase{"~/x", false},
                      // Strings the opener could take for options or extra arguments.
                      AddressCase{"--help", false}, AddressCase{"-https://x", false}, AddressCase{"--manual", false},
                      AddressCase{"https://a b", false}, AddressCase{"https://a\nb", false}, AddressCase{"https://a\tb", false},
                      // Schemes with nothing to open.
                      AddressCase{"https:", false}, AddressCase{"https:x", false}, AddressCase{"https://", false},
                      AddressCase{"market:", false}, AddressCase{"", false}, AddressCase{":https", false}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.address)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return std::to_string(info.index) + "_" + name;
    });

TEST(SystemUrlOpener, OnlyHttpsAndTheStoreAppsSchemeAreEverOpened) {
    using Schemes = std::vector<std::string>;
    // The scheme is added after https and in lower case, whichever way the setting spells it.
    EXPECT_EQ(SystemUrlOpener::schemesFor("market://details?id=app.pipit"), (Schemes{"https", "market"}));
    EXPECT_EQ(SystemUrlOpener::schemesFor("MARKET://details?id=app.pipit"), (Schemes{"https", "market"}));
    // An https setting adds nothing, so the scheme is not listed twice.
    EXPECT_EQ(SystemUrlOpener::schemesFor("https://store.invalid/app"), (Schemes{"https"}));
    // Only the store app's own scheme joins https: whatever else a content folder names is refused.
    for (const char* setting : {"", "file:///etc/passwd", "javascript:alert(1)", "data:,x", "no scheme", "-x:y",
                                "view-source:file:///etc/passwd", "smb://host/share", "ssh://host", "help:gnome-help",
                                "itms-apps://itunes.apple.com/app/id1", "mailto:a@b.c"})
        EXPECT_EQ(SystemUrlOpener::schemesFor(setting), (Schemes{"https"})) << setting;
}

// A stand-in for xdg-open that writes down its pid and argument, then waits for the test.
struct SlowOpener {
    // The process id keeps test runs at the same time out of each other's folder. This member must
    // stay first, as the paths below are built from it in order of declaration.
    fs::path dir = fs::temp_directory_path() / ("pipit-opener-" + std::to_string(::getpid()));
    fs::path program = dir / "opener";
    fs::path gate = dir / "gate";
    fs::path record = dir / "record";

    SlowOpener() {
        fs::create_directories(dir);
        ::mkfifo(gate.c_str(), 0600);
        // The script writes its pid and arguments to a second file and then renames it, so the
        // record is complete as soon as it exists. It then blocks on the gate until a writer opens
        // the pipe and closes it again.
        std::ofstream(program) << "#!/bin/sh\necho $$ \"$@\" > " << record.string() << ".new && mv "
                               << record.string() << ".new " << record.string() << "\nread line < " << gate.string()
                               << "\n";
        // The stream closed at the end of its statement, so the script is whole and no longer open
        // for writing, which would stop it from being run.
        fs::permissions(program, fs::perms::owner_all);
    }
    ~SlowOpener() { fs::remove_all(dir); }
    // Opening the gate succeeds once the opener waits at it.
    void release() const {
        for (int i = 0; i < 1000; ++i) {
            // Opening a pipe for writing without blocking fails as long as nobody reads from it,
            // hence the retries, for about ten seconds at most. Closing it at once gives the
            // script's read an end of file, which lets the script finish.
            const int fd = ::open(gate.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The opener's pid and arguments once it has started.
    std::string started() const {
        // Gives up after about ten seconds; the line then stays empty, which the caller has to
        // check.
        for (int i = 0; i < 1000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::string line;
        std::getline(in, line);
        return line;
    }
};

TEST(SystemUrlOpener, OpeningNeverWaitsForTheOpenerAndReapsItOnceItEnds) {
    SlowOpener slow;
    Log log;
    std::vector<std::string> errors;
    log.addSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    // The third argument is the program to run, here the script.
    SystemUrlOpener opener(log, {"https"}, slow.program.string());
    opener.open("https://pipit.invalid/privacy");
    // Back here while the opener is still waiting at its gate.
    const std::string started = slow.started();
    ASSERT_FALSE(started.empty());
    // The line is the pid, a blank and the arguments; stoi stops at the blank.
    const pid_t pid = std::stoi(started);
    // Everything after the first blank is compared, so an extra argument before or after the
    // address would fail.
    EXPECT_EQ(started.substr(started.find(' ') + 1), "https://pipit.invalid/privacy");
    // reap() returns how many openers are still running, and does not wait for them.
    EXPECT_EQ(opener.reap(), 1u) << "still running";
    // Signal 0 sends nothing and only tells whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0);

    slow.release();
    size_t running = 1;
    // The script ends a little after its gate opens, so reap() is asked again until it counts
    // none.
    for (int i = 0; i < 1000 && running > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        running = opener.reap();
    }
    EXPECT_EQ(running, 0u);
    // A process that has ended but was not waited for still has its entry and would answer 0 here,
    // so -1 shows that reap() collected it.
    EXPECT_EQ(::kill(pid, 0), -1) << "reaped, not left a zombie";
    // ESRCH means there is no such process; a lack of permission would also give -1, but with
    // another error.
    EXPECT_EQ(errno, ESRCH);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(SystemUrlOpener, RefusedAddressesAndAMissingOpenerAreLoggedNotRun) {
    Log log;
    std::vector<std::string> errors;
    log.addSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    SystemUrlOpener opener(log, {"https"}, "/nonexistent/pipit-opener");
    opener.open("file:///etc/passwd");
    // The refused address must stand in the message, so the log shows what was asked for.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("file:///etc/passwd"), std::string::npos) << errors[0];
    opener.open("https://pipit.invalid/privacy");
    // The failed start is logged by the time open() returns, with no call to reap() in between.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("/nonexistent/pipit-opener"), std::string::npos) << errors[1];
    // Neither call left a process to wait for.
    EXPECT_EQ(opener.reap(), 0u);
}

// The desktop's answer, from a stand-in xdg-mime on PATH: it names a handler for one scheme or none.
struct HandlerCase {
    const char* name;
    const char* handlerFor;  // the scheme the stand-in xdg-mime knows
    bool opener;             // whether the stand-in xdg-open is there
    const char* address;
    bool openable;
};

void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class SystemUrlOpenerHandlers : public ::testing::TestWithParam<HandlerCase> {
protected:
    void SetUp() override {
        // The cases of one run share a process id and so this folder: an xdg-open left from one
        // case would answer in the next.
        fs::remove_all(bin_);
        fs::create_directories(bin_);
        // A copy is kept, as the text getenv points to may change once PATH is set. The pointer is
        // null if PATH is not set at all.
        if (const char* path = std::getenv("PATH")) savedPath_ = path;
    }
    // Runs after a failed test too. PATH holds for the whole process, so later tests would
    // otherwise look for programs in a folder that is gone.
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        fs::remove_all(bin_);
    }
    fs::path bin_ = fs::temp_directory_path() / ("pipit-handlers-" + std::to_string(::getpid()));
    std::string savedPath_;
};

TEST_P(SystemUrlOpenerHandlers, AnAddressCanBeOpenedOnlyWhereTheDesktopHasSomethingForItsScheme) {
    const HandlerCase& c = GetParam();
    // The script compares its third argument with one type and prints a handler's name only if
    // they match. It exits with 0 either way, so the answer lies in the output and not in the exit
    // code. It uses only what the shell has built in, as PATH will hold nothing but these scripts.
    std::ofstream(bin_ / "xdg-mime") << "#!/bin/sh\n[ \"$3\" = \"x-scheme-handler/" << c.handlerFor
                                     << "\" ] && echo store.desktop\nexit 0\n";
    if (c.opener) std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nexit 0\n";
    // A file written through a stream is not executable, and without this the scripts could not be
    // run from PATH.
    for (const auto& entry : fs::directory_iterator(bin_)) fs::permissions(entry.path(), fs::perms::owner_all);
    // Only the fakes: a host with xdg-utils installed must not answer for them.
    ::setenv("PATH", bin_.string().c_str(), 1);
    Log log;
    // mailto is allowed here so that a handler for one allowed scheme can be shown not to count
    // for another; file is left out, so it is refused even where the desktop has a handler for it.
    SystemUrlOpener opener(log, {"https", "market", "mailto"});
    EXPECT_EQ(opener.canOpen(c.address), c.openable);
}

// A web page needs only the opener itself, with no handler named for https, while a store address
// needs a handler for its own scheme. The script compares exactly, so the address in capitals
// passes only if its scheme is put in lower case before the question is asked.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemUrlOpenerHandlers,
    ::testing::Values(HandlerCase{"AStoreAppInstalled", "market", true, "market://details?id=app.pipit", true},
                      HandlerCase{"NoStoreApp", "none", true, "market://details?id=app.pipit", false},
                      HandlerCase{"AnotherSchemesHandlerDoesNotCount", "mailto", true, "market://details?id=app.pipit", false},
                      HandlerCase{"TheSchemeInCapitals", "market", true, "MARKET://details?id=app.pipit", true},
                      HandlerCase{"AWebPageGoesToABrowser", "none", true, "https://example.org/privacy", true},
                      HandlerCase{"NoOpenerAtAll", "none", false, "https://example.org/privacy", false},
                      HandlerCase{"ASchemeTheAppNeverOpens", "file", true, "file:///etc/passwd", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
