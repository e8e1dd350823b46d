// A preference file or temporary file that is not what the store expects: a FIFO, a folder or a
// device where the file should be, a link to the real file, a link or another file's name planted
// where the temporary file goes, a directory that cannot be written. None of them hangs the start, redirects a write or floods the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <future>

#include "ErrorRecorder.h"
#include "FileBytes.h"
#include "TemporaryDirectory.h"
#include "platform/store/PreferenceStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ErrorRecorder;
using testing::TemporaryDirectory;

class PreferenceStoreHostileFileTest : public ::testing::Test {
protected:
    TemporaryDirectory dir_;
    fs::path file_ = dir_.path() / "preferences.json";
    ErrorRecorder recorder_;
};

// Not a file of ours to move or replace: it may be anything of the system's (as root,
// --prefs /dev/null must not rename the system's /dev/null).
struct NotAFileCase {
    const char* name;
    // Makes it at `at`; returns what must still be there, untouched, afterwards.
    fs::path (*make)(const fs::path& at, const fs::path& dir);
    mode_t type;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }

class NotAFile : public PreferenceStoreHostileFileTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotAFile, IsLeftAsItIsWithOneErrorAndNothingSaved) {
    const NotAFileCase& c = GetParam();
    const fs::path kept = c.make(file_, dir_.path());
    auto opened = std::async(std::launch::async, [&] { return std::make_unique<PreferenceStore>(file_, recorder_.log()); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "opening the store waits for a writer of the FIFO";
        // Let the stuck reader go, so the test can end.
        const int fd = ::open(file_.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
    }
    auto store = opened.get();
    ASSERT_EQ(recorder_.errors().size(), 1u);
    EXPECT_NE(recorder_.errors()[0].find("not a regular file"), std::string::npos) << recorder_.errors()[0];
    store->setInt("MusicPref", 1);
    store->flush();
    EXPECT_EQ(store->getInt("MusicPref"), 1) << "kept for the session";
    EXPECT_EQ(recorder_.errors().size(), 1u) << "said once";
    struct stat info {};
    ASSERT_EQ(::lstat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.type) << "still what it was";
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "nothing moved aside";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotAFile,
    ::testing::Values(
        NotAFileCase{"AFifo",
                     [](const fs::path& at, const fs::path&) {
                         EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0);
                         return at;
                     },
                     S_IFIFO},
        NotAFileCase{"AFolder",
                     [](const fs::path& at, const fs::path&) {
                         fs::create_directory(at);
                         return at;
                     },
                     S_IFDIR},
        NotAFileCase{"ALinkToADevice",
                     [](const fs::path& at, const fs::path&) {
                         fs::create_symlink("/dev/null", at);
                         return fs::path("/dev/null");
                     },
                     S_IFCHR}),
    [](const auto& info) { return std::string(info.param.name); });

// A preference file that is a link (into a synced folder, say) keeps being one: the writes go to
// the file it names, beside which the temporary file is made.
struct LinkCase {
    const char* name;
    bool targetExists;
    bool relative;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkedFile : public PreferenceStoreHostileFileTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFile, IsWrittenThroughToItsTarget) {
    const LinkCase& c = GetParam();
    const fs::path synced = dir_.path() / "synced";
    fs::create_directory(synced);
    const fs::path target = synced / "prefs.json";
    if (c.targetExists) testing::writeFile(target, R"({"version": 1, "values": {"SessionCount": {"int": 4}}})");
    fs::create_symlink(c.relative ? fs::path("synced/prefs.json") : target, file_);
    {
        PreferenceStore store(file_, recorder_.log());
        EXPECT_EQ(store.getInt("SessionCount"), c.targetExists ? 4 : 0);
        store.setInt("SessionCount", 5);
        store.setInt("MusicPref", 0);
    }
    EXPECT_TRUE(recorder_.errors().empty()) << recorder_.errors().front();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_))) << "the link is kept";
    EXPECT_EQ(PreferenceStore(target, recorder_.log()).getInt("SessionCount"), 5) << "its target has the writes";
    EXPECT_EQ(PreferenceStore(file_, recorder_.log()).getInt("SessionCount"), 5);
}

INSTANTIATE_TEST_SUITE_P(Table, LinkedFile,
                         ::testing::Values(LinkCase{"ToAFile", true, false}, LinkCase{"ToAFileByARelativePath", true, true},
                                           LinkCase{"ToAFileNotMadeYet", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlantedCase {
    const char* what;
    void (*plant)(const fs::path& victim, const fs::path& at);
};

class PlantedTemporary : public PreferenceStoreHostileFileTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedTemporary, IsNeitherFollowedNorReused) {
    const fs::path victim = dir_.path() / "victim.txt";
    testing::writeFile(victim, "not preferences");
    const fs::path temporary = dir_.path() / ("preferences.json.tmp-" + std::to_string(::getpid()));
    PreferenceStore store(file_, recorder_.log());
    GetParam().plant(victim, temporary);

    store.setInt("MusicPref", 1);

    EXPECT_EQ(testing::readFile(victim), "not preferences");
    struct stat info {};
    ASSERT_EQ(::lstat(file_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the file is the store's own, not the planted one";
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_EQ(PreferenceStore(file_, recorder_.log()).getInt("MusicPref"), 1);
    EXPECT_TRUE(recorder_.errors().empty()) << recorder_.errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedTemporary,
    ::testing::Values(PlantedCase{"SymbolicLink", [](const fs::path& victim, const fs::path& at) { fs::create_symlink(victim, at); }},
                      PlantedCase{"HardLink", [](const fs::path& victim, const fs::path& at) { fs::create_hard_link(victim, at); }},
                      PlantedCase{"DanglingLink",
                                  [](const fs::path& victim, const fs::path& at) { fs::create_symlink(victim.string() + ".new", at); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PreferenceStoreHostileFileTest, AStoreThatCannotBeWrittenIsReportedOnceAndKeepsItsValuesForTheSession) {
    // The data directory's place is taken by a plain file, so nothing can be made in it.
    testing::writeFile(dir_.path() / "blocked", "in the way");
    const fs::path file = dir_.path() / "blocked" / "preferences.json";
    PreferenceStore store(file, recorder_.log());
    for (int i = 0; i < 5; ++i) store.setInt("SessionCount", i);
    store.setString("lastReviewTime", "1");
    store.flush();

    ASSERT_EQ(recorder_.errors().size(), 1u);
    const std::string& error = recorder_.errors()[0];
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("will not be kept"), std::string::npos) << error;
    EXPECT_EQ(store.getInt("SessionCount"), 4);
    EXPECT_EQ(store.getString("lastReviewTime"), "1");
}

TEST_F(PreferenceStoreHostileFileTest, AStoreThatBecomesWritableAndFailsAgainIsReportedAgain) {
    PreferenceStore store(file_, recorder_.log());
    const fs::path temporary = dir_.path() / ("preferences.json.tmp-" + std::to_string(::getpid()));
    // A directory under the temporary file's name cannot be replaced by a file.
    fs::create_directory(temporary);
    fs::create_directory(temporary / "inside");
    store.setInt("A", 1);
    store.setInt("A", 2);
    EXPECT_EQ(recorder_.errors().size(), 1u);
    fs::remove_all(temporary);
    store.setInt("A", 3);
    EXPECT_EQ(recorder_.errors().size(), 1u);
    fs::create_directory(temporary);
    fs::create_directory(temporary / "inside");
    store.setInt("A", 4);
    EXPECT_EQ(recorder_.errors().size(), 2u);
    fs::remove_all(temporary);
    store.flush();
    EXPECT_EQ(PreferenceStore(file_, recorder_.log()).getInt("A"), 4);
}

}  // namespace
}  // namespace platform
