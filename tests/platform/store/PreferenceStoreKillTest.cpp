// SPDX-License-Identifier: GPL-3.0-or-later
// A writer process killed at random instants must leave a file that loads and holds the last
// value it reported written, or the one it was writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "ErrorRecorder.h"
#include "TemporaryDirectory.h"
#include "platform/store/PreferenceStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ErrorRecorder;
using testing::TemporaryDirectory;

constexpr int Kills = 200;
constexpr int MaxDelayMicroseconds = 3000;

// Several kilobytes, so that a file written in place would be seen half-written.
std::string textFor(int32_t value) { return std::to_string(value) + std::string(6000, '.'); }

// Writes counter and text, value after value, reporting each finished pair on the pipe.
[[noreturn]] void runWriter(const fs::path& file, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log log;
    PreferenceStore store(file, log);
    for (int32_t value = store.getInt("counter") + 1;; ++value) {
        store.setInt("counter", value);
        store.setString("text", textFor(value));
        if (::write(reportFd, &value, sizeof value) != sizeof value) ::_exit(1);
    }
}

// The last value reported on the pipe until it closes; `first` waits for one report only.
int32_t readReports(int fd, int32_t last, bool first) {
    int32_t value;
    while (::read(fd, &value, sizeof value) == sizeof value) {
        last = value;
        if (first) break;
    }
    return last;
}

TEST(PreferenceStoreKillTest, KilledWriterLeavesTheOldOrTheNewValue) {
    TemporaryDirectory dir;
    const fs::path file = dir.path() / "preferences.json";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delay(0, MaxDelayMicroseconds);
    int32_t reported = 0;

    for (int kill = 0; kill < Kills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(pipeFds[0]);
            runWriter(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Kill only once it is writing, at a random instant of its loop.
        const int32_t firstReport = readReports(pipeFds[0], reported, true);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        reported = readReports(pipeFds[0], firstReport, false);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself, kill " << kill;
        ASSERT_GT(reported, 0) << "writer reported nothing, kill " << kill;

        ErrorRecorder recorder;
        const PreferenceStore store(file, recorder.log());
        ASSERT_TRUE(recorder.errors().empty()) << recorder.errors()[0] << ", kill " << kill;
        ASSERT_TRUE(store.hasKey("counter") && store.hasKey("text")) << "kill " << kill;
        const int32_t counter = store.getInt("counter");
        ASSERT_TRUE(counter == reported || counter == reported + 1)
            << "counter " << counter << " after report " << reported << ", kill " << kill;
        const std::string text = store.getString("text");
        ASSERT_TRUE(text == textFor(counter) || (counter > reported && text == textFor(reported)))
            << "text " << text.substr(0, 12) << " with counter " << counter << ", kill " << kill;
    }
    // Each writer clears the temporary file its killed predecessor left.
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        temporaries += entry.path().filename().string().starts_with("preferences.json.tmp-") ? 1 : 0;
    EXPECT_LE(temporaries, 1);
}

}  // namespace
}  // namespace platform
