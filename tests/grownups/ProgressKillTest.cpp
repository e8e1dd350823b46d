// SPDX-License-Identifier: GPL-3.0-or-later
// A child's progress is written as it grows; a process killed in the middle of a write must leave
// every item it had finished writing, in a file that loads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "../platform/store/ErrorRecorder.h"
#include "../platform/store/TemporaryDirectory.h"
#include "common/PrefKeys.h"
#include "platform/store/PreferenceStore.h"
#include "progress/ProgressLog.h"

namespace pipit {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 40;
constexpr int kMaxDelayMicroseconds = 4000;

// Cards seen one after the other, and the letter of each, reporting every finished pair.
[[noreturn]] void runPlayer(const fs::path& file, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    platform::Log log;
    platform::PreferenceStore store(file, log);
    for (int32_t card = ProgressLog::cardsSeen(store, "Pets");; ++card) {
        ProgressLog::cardSeen(store, "Pets", card);
        ProgressLog::letterHeard(store, std::string(1, static_cast<char>('A' + card % 26)));
        if (::write(reportFd, &card, sizeof card) != sizeof card) ::_exit(1);
    }
}

TEST(ProgressKillTest, AKillDuringAWriteLosesNothingWrittenBeforeIt) {
    platform::testing::TemporaryDirectory dir;
    const fs::path file = dir.path() / "preferences.json";
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    int32_t reported = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t player = ::fork();
        ASSERT_GE(player, 0);
        if (player == 0) {
            ::close(fds[0]);
            runPlayer(file, fds[1]);
        }
        ::close(fds[1]);
        int32_t card;
        ASSERT_EQ(::read(fds[0], &card, sizeof card), static_cast<ssize_t>(sizeof card)) << "kill " << kill;
        reported = card;
        const int32_t firstOfThisRun = card;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(player, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(player, &status, 0), player);
        while (::read(fds[0], &card, sizeof card) == static_cast<ssize_t>(sizeof card)) reported = card;
        ::close(fds[0]);

        platform::testing::ErrorRecorder recorder;
        const platform::PreferenceStore store(file, recorder.log());
        ASSERT_TRUE(recorder.errors().empty()) << recorder.errors()[0] << ", kill " << kill;
        const auto seen = ProgressLog::items(store, (std::string(prefs::kSeenCardsPrefix) + "Pets").c_str());
        // Every card up to the last reported, in order; the one being written may or may not be there.
        ASSERT_GE(static_cast<int32_t>(seen.size()), reported + 1) << "kill " << kill;
        ASSERT_LE(static_cast<int32_t>(seen.size()), reported + 2) << "kill " << kill;
        for (int32_t i = 0; i < static_cast<int32_t>(seen.size()); ++i) ASSERT_EQ(seen[i], std::to_string(i));
        // The letters of the cards this player reported (a card killed before its letter has none).
        const auto letters = ProgressLog::letters(store, prefs::kHeardLetters);
        for (int32_t c = firstOfThisRun; c <= reported && c < firstOfThisRun + 26; ++c)
            ASSERT_NE(std::find(letters.begin(), letters.end(), std::string(1, static_cast<char>('A' + c % 26))), letters.end())
                << "card " << c << ", kill " << kill;
    }
}

}  // namespace
}  // namespace pipit
