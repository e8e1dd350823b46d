// SPDX-License-Identifier: GPL-3.0-or-later
// The preference store's values, keys, types, file format, write reporting and retries.
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "ErrorRecorder.h"
#include "FileBytes.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ErrorRecorder;
using testing::ScopedEnvironmentVariable;
using testing::TemporaryDirectory;

// The tests write through one store and read back through another opened on the same path, so what
// they see has come from the disk and not from memory. Others write the file by hand, block its
// directory or leave temporary files beside it before a store is opened or flushed. Within a test,
// the stores from open() share one error recorder, so its count covers them all. The default path
// is tested apart from this, through environment variables alone.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Returned without a copy or move, so each call loads the file afresh. Used as a temporary,
    // the store is gone at the end of the statement.
    PreferenceStore open() { return PreferenceStore(file_, recorder_.log()); }

    TemporaryDirectory dir_;
    // The pipit folder doesn't exist yet, so the store has to create it.
    fs::path file_ = dir_.path() / "pipit" / "preferences.json";
    ErrorRecorder recorder_;
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreAndNoError) {
    const PreferenceStore store = open();
    EXPECT_FALSE(store.hasKey("MusicPref"));
    EXPECT_EQ(store.getInt("MusicPref"), 0);
    EXPECT_EQ(store.getInt("LaunchCount", 7), 7);
    EXPECT_EQ(store.getString("lastReviewTime"), "");
    EXPECT_TRUE(recorder_.errors().empty());
    EXPECT_TRUE(fs::is_directory(file_.parent_path()));
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
    // Covers both ends of int32_t, a stored zero, which must differ from a missing key, and an
    // empty key.
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"MusicPref", 1}, {"Zero", 0}, {"Lowest", INT32_MIN}, {"Highest", INT32_MAX}, {"", -1}};
    // The literal is split before the e because a hex escape takes every hex digit that follows:
    // "\x9fe" would be read as one number.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"lastReviewTime", "-8584659172854775808"},
        {"Empty", ""},
        {"Escapes", "quote \" backslash \\ newline \n tab \t"},
        {"Unicode key \xc3\xbc", "Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x90\xa6"}};
    {
        // The inner block closes this store before the file is opened again.
        PreferenceStore store = open();
        for (const auto& [key, value] : ints) store.setInt(key, value);
        for (const auto& [key, value] : texts) store.setString(key, value);
    }
    const PreferenceStore reopened = open();
    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        // The default 99 is none of the stored values, so a lost value can't pass unnoticed.
        EXPECT_EQ(reopened.getInt(key, 99), value) << key;
    }
    for (const auto& [key, value] : texts) {
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        EXPECT_EQ(reopened.getString(key), value) << key;
    }
    EXPECT_TRUE(recorder_.errors().empty());
}

TEST_F(PreferenceStoreTest, KeysMatchExactly) {
    open().setInt("MusicPref", 1);
    const PreferenceStore store = open();
    for (const char* other : {"musicpref", "MUSICPREF", "MusicPref ", " MusicPref", "MusicPre", "MusicPrefs"}) {
        EXPECT_FALSE(store.hasKey(other)) << other;
        EXPECT_EQ(store.getInt(other, -5), -5) << other;
    }
    EXPECT_EQ(store.getInt("MusicPref"), 1);
}

TEST_F(PreferenceStoreTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    PreferenceStore store = open();
    store.setString("lastReviewTime", "123");
    store.setInt("MusicPref", 1);
    EXPECT_TRUE(store.hasKey("lastReviewTime"));
    // Even text that looks like a number isn't converted: "123" read as an int gives the default
    // 5.
    EXPECT_EQ(store.getInt("lastReviewTime", 5), 5);
    EXPECT_EQ(store.getString("MusicPref"), "");

    // A write of the other type replaces the value, on disk too.
    store.setInt("lastReviewTime", 3);
    store.setString("MusicPref", "on");
    const PreferenceStore reopened = open();
    // A key holds one value, not one for each type, so the old text is gone once the int is
    // written.
    EXPECT_EQ(reopened.getInt("lastReviewTime"), 3);
    EXPECT_EQ(reopened.getString("lastReviewTime"), "");
    EXPECT_EQ(reopened.getString("MusicPref"), "on");
    EXPECT_EQ(reopened.getInt("MusicPref", 9), 9);
}

TEST_F(PreferenceStoreTest, FileIsTypedJsonThatAnotherBuildCanRead) {
    {
        PreferenceStore store = open();
        store.setInt("MusicPref", 1);
        store.setString("lastReviewTime", "-8584659172854775808");
    }
    // Both sides are parsed first, so spacing and the order of keys in the file don't matter.
    EXPECT_EQ(json::parse(testing::readFile(file_)),
              json::parse(R"({"version": 1, "values": {"MusicPref": {"int": 1},
                              "lastReviewTime": {"text": "-8584659172854775808"}}})"));

    // Replaces the file with one the store didn't write, to test reading apart from writing.
    testing::writeFile(file_, R"({"version":1,"values":{"SessionCount":{"int":-2147483648},"T":{"text":"7"}}})");
    const PreferenceStore store = open();
    EXPECT_EQ(store.getInt("SessionCount"), INT32_MIN);
    EXPECT_EQ(store.getString("T"), "7");
    EXPECT_EQ(store.getInt("T", 1), 1);
    EXPECT_TRUE(recorder_.errors().empty());
}

TEST_F(PreferenceStoreTest, ObserverHearsEachWriteOnceItIsOnDisk) {
    PreferenceStore store = open();
    std::vector<std::pair<std::string, json>> heard;
    // The observer gets the bare number or string, not the {"int": 1} wrapper used in the file. It
    // opens a second store inside the callback, which finds the new value only if the file was
    // replaced before the observer was called.
    store.setWriteObserver([&](const std::string& key, const json& value) {
        heard.emplace_back(key, value);
        ErrorRecorder otherLog;
        const PreferenceStore onDisk(file_, otherLog.log());
        if (value.is_number()) {
            EXPECT_EQ(onDisk.getInt(key, -1), value.get<int32_t>()) << key;
        } else {
            EXPECT_EQ(onDisk.getString(key), value.get<std::string>()) << key;
        }
    });
    store.setInt("MusicPref", 1);
    store.setString("lastReviewTime", "42");
    store.setInt("MusicPref", 0);
    // MusicPref is heard twice: writes to the same key are neither merged nor reordered.
    const std::vector<std::pair<std::string, json>> expected = {
        {"MusicPref", 1}, {"lastReviewTime", "42"}, {"MusicPref", 0}};
    EXPECT_EQ(heard, expected);
}

TEST_F(PreferenceStoreTest, FlushSavesAWriteThatCouldNotReachTheDisk) {
    PreferenceStore store = open();
    // The directory turns into a plain file, so no temporary file can be made in it.
    fs::remove_all(file_.parent_path());
    testing::writeFile(file_.parent_path(), "in the way");
    store.setInt("MusicPref", 1);
    // An ASSERT, because the next line indexes the first error.
    ASSERT_EQ(recorder_.errors().size(), 1u);
    EXPECT_NE(recorder_.errors()[0].find(file_.string()), std::string::npos) << recorder_.errors()[0];
    EXPECT_EQ(store.getInt("MusicPref"), 1);

    fs::remove(file_.parent_path());
    fs::create_directory(file_.parent_path());
    // No value is set again here, so flush must remember by itself that the last save failed.
    store.flush();
    EXPECT_EQ(recorder_.errors().size(), 1u);
    EXPECT_EQ(open().getInt("MusicPref"), 1);
}

TEST_F(PreferenceStoreTest, RemovesOnlyTemporariesOfProcessesThatAreGone) {
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    // Collecting the child matters: until then it remains as a zombie and its process id still
    // counts as in use.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);

    fs::create_directories(file_.parent_path());
    const fs::path litter = file_.parent_path() / ("preferences.json.tmp-" + std::to_string(gone));
    // The parent process is sure to be another one and is normally still running, so its file
    // stands for a save in progress.
    const fs::path running = file_.parent_path() / ("preferences.json.tmp-" + std::to_string(getppid()));
    // Has the id of the ended process but belongs to a different file, so the id alone must not be
    // enough for removal.
    const fs::path otherFile = file_.parent_path() / ("other.json.tmp-" + std::to_string(gone));
    for (const auto& path : {litter, running, otherFile}) testing::writeFile(path, "{");

    open();
    EXPECT_FALSE(fs::exists(litter));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(otherFile));
}

struct DefaultPathCase {
    const char* what;
    const char* dataHome;  // nullptr: unset
    const char* expected;
};

void PrintTo(const DefaultPathCase& c, std::ostream* out) { *out << c.what; }

class PreferenceStoreDefaultPathTest : public ::testing::TestWithParam<DefaultPathCase> {};

TEST_P(PreferenceStoreDefaultPathTest, FollowsTheDataDirectory) {
    // HOME is fixed too, so the fallback paths don't depend on who runs the test.
    const ScopedEnvironmentVariable home("HOME", "/home/kid");
    const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", GetParam().dataHome);
    EXPECT_EQ(PreferenceStore::defaultPath(), fs::path(GetParam().expected));
}

// Only an absolute XDG_DATA_HOME counts. "data" is treated like an unset or empty value and gives
// the folder under HOME, not one under the working directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDefaultPathTest,
    ::testing::Values(DefaultPathCase{"set", "/data", "/data/pipit/preferences.json"},
                      DefaultPathCase{"unset", nullptr, "/home/kid/.local/share/pipit/preferences.json"},
                      DefaultPathCase{"empty", "", "/home/kid/.local/share/pipit/preferences.json"},
                      DefaultPathCase{"relative", "data", "/home/kid/.local/share/pipit/preferences.json"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace platform
