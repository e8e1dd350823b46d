// What is found where the lock file goes decides whether a copy may start: only a plain file (or
// none yet) is locked; a folder, a link or a FIFO there refuses the start rather than let two
// copies share one preference file, and a link is never followed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../platform/store/TemporaryDirectory.h"
#include "app/InstanceLock.h"

namespace pipit {
namespace {

namespace fs = std::filesystem;

struct LockCase {
    const char* name;
    void (*plant)(const fs::path& lock, const fs::path& dir);
    bool held;
};

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class LockPaths : public ::testing::TestWithParam<LockCase> {
protected:
    platform::testing::TemporaryDirectory dir_;
};

TEST_P(LockPaths, OnlyAPlainFileIsLockedAndAnythingElseRefusesTheStart) {
    const auto& c = GetParam();
    const fs::path prefs = dir_.path() / "preferences.json";
    const fs::path lockFile = InstanceLock::lockFileOf(prefs);
    const fs::path elsewhere = dir_.path() / "elsewhere";
    c.plant(lockFile, dir_.path());
    {
        InstanceLock lock(prefs);
        EXPECT_EQ(lock.held(), c.held) << lock.problem();
        EXPECT_EQ(lock.refusesStart(), !c.held) << lock.problem();
        EXPECT_FALSE(lock.heldElsewhere());
        if (!c.held) {
            EXPECT_NE(lock.problem().find(lockFile.string()), std::string::npos) << lock.problem();
            InstanceLock second(prefs);
            EXPECT_TRUE(second.refusesStart()) << "nor does a second copy start";
        } else {
            InstanceLock second(prefs);
            EXPECT_TRUE(second.heldElsewhere());
        }
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere))) << "a link's target is never made";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LockPaths,
    ::testing::Values(
        LockCase{"NothingYet", [](const fs::path&, const fs::path&) {}, true},
        LockCase{"APlainFile", [](const fs::path& lock, const fs::path&) { std::ofstream(lock) << ""; }, true},
        LockCase{"AFolder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, false},
        LockCase{"ALinkToNothing",
                 [](const fs::path& lock, const fs::path& dir) { fs::create_symlink(dir / "elsewhere", lock); }, false},
        LockCase{"ALinkToAFile",
                 [](const fs::path& lock, const fs::path& dir) {
                     std::ofstream(dir / "target") << "";
                     fs::create_symlink(dir / "target", lock);
                 },
                 false},
        LockCase{"AFifo", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Nowhere to write at all: the preferences cannot be saved either, so there is nothing for a
// second copy to overwrite, and the app may start without the lock.
TEST(InstanceLock, NoFolderToWriteInDoesNotRefuseTheStart) {
    platform::testing::TemporaryDirectory dir;
    std::ofstream(dir.path() / "blocked") << "a file where the folder would be";
    InstanceLock lock(dir.path() / "blocked" / "preferences.json");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.refusesStart()) << lock.problem();
}

}  // namespace
}  // namespace pipit
