// SPDX-License-Identifier: GPL-3.0-or-later
// Unreadable preference files are moved aside, reported once, and replaced by an empty store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ErrorRecorder.h"
#include "FileBytes.h"
#include "TemporaryDirectory.h"
#include "platform/store/PreferenceStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ErrorRecorder;
using testing::TemporaryDirectory;

// Each case plants a bad preference file, opens a store on it, and then checks the one logged
// error, the file moved aside and the store that is left. The helpers find the moved files by name
// and check the timestamp in it, and the table pairs the bytes of each file with a part of the
// expected error. A second test repeats this with three files under one name. The order matters:
// the bytes must be on disk before the store is built, since the constructor does the loading and
// moving.
std::vector<fs::path> movedAside(const fs::path& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            found.push_back(entry.path());
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// "<file>.corrupt-" then a timestamp YYYYmmdd-HHMMSS and nothing else.
bool isTimestampedAside(const fs::path& aside, const fs::path& file) {
    const std::string name = aside.filename().string();
    const std::string prefix = file.filename().string() + ".corrupt-";
    // substr throws when its start is past the end, so the start is capped at the length of the
    // name. A short name gives an empty stamp and is turned down below.
    const std::string stamp = name.substr(std::min(prefix.size(), name.size()));
    // Eight digits, a dash and six digits make 15 characters. The size is tested before stamp[8]
    // is read.
    if (!name.starts_with(prefix) || stamp.size() != 15 || stamp[8] != '-') return false;
    // Only digits are asked for, not a real date, so 99999999-999999 would pass. The cast is
    // needed because isdigit is undefined for negative char values.
    for (size_t i = 0; i < stamp.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    return true;
}

struct CorruptCase {
    const char* what;
    // A std::string rather than a C string, because the bytes may hold a NUL.
    std::string bytes;
    const char* reported;  // a part of the error that says what is wrong
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.what; }

class PreferenceStoreCorruptFileTest : public ::testing::TestWithParam<CorruptCase> {
protected:
    // Declared before file_, whose initializer reads its path.
    TemporaryDirectory dir_;
    fs::path file_ = dir_.path() / "preferences.json";
    ErrorRecorder recorder_;
};

TEST_P(PreferenceStoreCorruptFileTest, IsMovedAsideReportedAndReplacedByAnEmptyStore) {
    const CorruptCase& c = GetParam();
    testing::writeFile(file_, c.bytes);

    PreferenceStore store(file_, recorder_.log());

    ASSERT_EQ(recorder_.errors().size(), 1u);
    const std::string& error = recorder_.errors()[0];
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reported), std::string::npos) << error;
    // Leaves room for the path, the moved-aside path and about 300 more characters, so a value of
    // 100,000 characters can't be quoted whole.
    EXPECT_LT(error.size(), 2 * file_.string().size() + 300) << "a bounded message";
    for (const char* key : {"MusicPref", "lastReviewTime", "Good"}) EXPECT_FALSE(store.hasKey(key)) << key;

    // Opening alone writes no replacement; the file comes back with the first write below.
    EXPECT_FALSE(fs::exists(file_));
    const auto aside = movedAside(file_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(isTimestampedAside(aside[0], file_)) << aside[0];
    EXPECT_EQ(testing::readFile(aside[0]), c.bytes);
    EXPECT_NE(error.find(aside[0].string()), std::string::npos) << error;

    // The store goes on working and never touches the moved-aside bytes.
    store.setInt("MusicPref", 1);
    // A second store with its own log reads the file while the first is still open, so the value
    // must have reached the disk during setInt, without a flush.
    ErrorRecorder laterLog;
    EXPECT_EQ(PreferenceStore(file_, laterLog.log()).getInt("MusicPref"), 1);
    EXPECT_TRUE(laterLog.errors().empty());
    EXPECT_EQ(testing::readFile(aside[0]), c.bytes);
}

// Wraps entries in an otherwise valid file, so that only the entry itself can be at fault. It adds
// the last two closing braces, which the callers leave out.
std::string values(const std::string& inside) { return R"({"version":1,"values":{)" + inside + "}}"; }

std::string repeat(char c, size_t times) { return std::string(times, c); }

// The numbers sit on the edges: 2147483648 and -2147483649 are one step outside int32_t, and
// 18446744073709551615 would turn into -1 if cast to a signed 64-bit integer, and so slip through
// a range check. Four hundred nines overflow a double, so the parser fails before the type is
// looked at. BinaryJunk passes its length of 10 because its first byte is NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreCorruptFileTest,
    ::testing::Values(
        CorruptCase{"BinaryJunk", std::string("\x00\xff\xfe\x01junk\x80\x7f", 10), "not valid JSON"},
        CorruptCase{"Empty", "", "empty"},
        CorruptCase{"Truncated", R"({"version":1,"values":{"MusicPref":{"int":1)", "not valid JSON"},
        CorruptCase{"TopLevelArray", "[1,2]", "not a JSON object"},
        CorruptCase{"NoVersion", R"({"values":{}})", "\"version\""},
        CorruptCase{"LaterVersion", R"({"version":2,"values":{}})", "\"version\""},
        CorruptCase{"ValuesNotAnObject", R"({"version":1,"values":[]})", "\"values\""},
        CorruptCase{"UntypedValue", values(R"("MusicPref":1)"), "\"MusicPref\""},
        CorruptCase{"UnknownType", values(R"("MusicPref":{"float":1})"), "\"MusicPref\""},
        CorruptCase{"BothTypes", values(R"("MusicPref":{"int":1,"text":"1"})"), "\"MusicPref\""},
        CorruptCase{"IntHoldsText", values(R"("MusicPref":{"int":"1"})"), "not an integer"},
        CorruptCase{"IntHoldsFraction", values(R"("MusicPref":{"int":1.5})"), "not an integer"},
        CorruptCase{"TextHoldsNumber", values(R"("lastReviewTime":{"text":5})"), "not a string"},
        CorruptCase{"IntAbove32Bits", values(R"("MusicPref":{"int":2147483648})"), "32-bit"},
        CorruptCase{"IntBelow32Bits", values(R"("MusicPref":{"int":-2147483649})"), "32-bit"},
        CorruptCase{"IntAt64BitLimit", values(R"("MusicPref":{"int":18446744073709551615})"), "32-bit"},
        // Nothing is half-loaded: the good value before the bad one is dropped too.
        CorruptCase{"GoodThenBad", values(R"("Good":{"int":1},"MusicPref":{"int":[]})"), "\"MusicPref\""},
        // About 200 KB of nesting, and values far too long to quote whole.
        CorruptCase{"DeeplyNestedInt", values(R"("int":{"int":)" + repeat('[', 100000) + repeat(']', 100000) + "}"),
                    "nested too deep"},
        CorruptCase{"NestedIntWithinTheParser", values(R"("MusicPref":{"int":)" + repeat('[', 100) + repeat(']', 100) + "}"),
                    "not an integer"},
        CorruptCase{"HugeTextInInt", values(R"("MusicPref":{"int":")" + repeat('x', 100000) + "\"}"), "not an integer"},
        CorruptCase{"NumberBeyondDoubles", values(R"("lastReviewTime":{"text":)" + repeat('9', 400) + "}"), "not valid JSON"},
        CorruptCase{"HugeKey", values("\"" + repeat('k', 100000) + R"(":1)"), "is not {"}),
    [](const auto& info) { return std::string(info.param.what); });

// The three moves can fall within the same second, when a name made from the time alone would
// clash and one file would replace another.
TEST(PreferenceStoreCorruptFilesTest, EachOneMovedAsideIsKept) {
    TemporaryDirectory dir;
    const fs::path file = dir.path() / "preferences.json";
    const std::vector<std::string> junk = {"first junk", "second junk", "third junk"};
    for (const auto& bytes : junk) {
        testing::writeFile(file, bytes);
        ErrorRecorder recorder;
        PreferenceStore store(file, recorder.log());
        EXPECT_EQ(recorder.errors().size(), 1u);
    }
    std::vector<std::string> kept;
    for (const auto& path : movedAside(file)) kept.push_back(testing::readFile(path));
    // Sorted by content, since the order of the names need not be the order of writing. Comparing
    // whole vectors also proves that none is lost or doubled.
    std::sort(kept.begin(), kept.end());
    auto expected = junk;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

}  // namespace
}  // namespace platform
