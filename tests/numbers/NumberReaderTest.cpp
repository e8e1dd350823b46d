// SPDX-License-Identifier: GPL-3.0-or-later
// The number keys ("NumberKeys") on their real scene: each key says its number, the toggle reads
// 1 to 20 by the bank's places, one every 2 s with a bounce of each key, and stops by itself, by
// the toggle or by the keys 2 to 20 but not by 0 or 1; every reading starts again at 1.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "NumberScreenHarness.h"

namespace pipit::testing {
namespace {

// Plays the scene on the harness and checks the trace it leaves: which sounds, clips and pictures
// came, and when. A test calls open first, because the other helpers work on the harness held in
// h_. It then takes the press time from toggle and asks reading or said for what the bank played
// from then on. Expected times are sums of kFirst and kPeriod on top of that press.
constexpr const char* kScene = "NumberKeys";
constexpr const char* kReader = "NumberReader";
constexpr double kFirst = 0.1;
constexpr double kPeriod = 2;

class NumberReaderTest : public NumberScreenTest {
protected:
    platform::Harness& open(const Options& options = {}) {
        auto& h = harnessWith(options);
        h.start(kScene);
        h.wait(0.5);
        return h;
    }
    // Presses the toggle and returns when it was pressed.
    double toggle() {
        h_->tap("ReadAllButton");
        // The time comes from the trace, as the newest clip on the button, so this counts on the
        // tap having made the button play one.
        return clips("ReadAllButton").back().first;
    }
    // (time, number) of every number the reading said, by the bank's places, from `since` on.
    std::vector<std::pair<double, std::string>> reading(double since) const {
        std::vector<std::pair<double, std::string>> out;
        // Trace times are rounded to the millisecond, so an entry may read slightly earlier than
        // `since`; the half millisecond of slack keeps it in.
        for (const auto& e : sounds(kBank))
            if (e["t"].get<double>() >= since - kTraceTime) out.emplace_back(e["t"].get<double>(), e["name"].get<std::string>());
        return out;
    }
    bool reads() { return h_->inspect(kReader)["isReadingNumbers"].get<bool>(); }
};

TEST_F(NumberReaderTest, TheToggleReadsOneToTwentyEveryTwoSecondsBouncingEachKeyThenTurnsItselfOff) {
    open();
    EXPECT_EQ(picture("ReadAllButton"), "ui/read-off");
    EXPECT_EQ(h_->inspect(kReader)["counter"], 1);
    const double pressed = toggle();
    EXPECT_EQ(picture("ReadAllButton"), "ui/read-on");
    EXPECT_TRUE(reads());
    // That is 39.1 s: 20 falls at 38.1 s, and the last second lets the reader switch itself off.
    h_->wait(kFirst + 19 * kPeriod + 1);

    const auto spoken = reading(pressed);
    // Fatal on purpose, since the loop below indexes twenty entries.
    ASSERT_EQ(spoken.size(), 20u);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const double at = pressed + kFirst + kPeriod * (n - 1);
        EXPECT_NEAR(spoken[n - 1].first, at, kTraceTime);
        EXPECT_EQ(spoken[n - 1].second, std::to_string(n));
        const auto bounces = clips("Key" + std::to_string(n));
        ASSERT_EQ(bounces.size(), 1u);
        EXPECT_NEAR(bounces[0].first, at, kTraceTime);
        EXPECT_EQ(bounces[0].second, "LetterSelectAnimation 2");
    }
    EXPECT_TRUE(clips("Key0").empty());
    EXPECT_FALSE(reads());
    EXPECT_EQ(picture("ReadAllButton"), "ui/read-off");
    EXPECT_EQ(h_->inspect(kReader)["counter"], 1);
    EXPECT_TRUE(loggedErrors().empty());

    const double again = toggle();
    // Ends 0.05 s after 1 is due and well before 2 at 2.1 s, so exactly one entry may be there.
    h_->wait(kFirst + 0.05);
    EXPECT_EQ(reading(again), (std::vector<std::pair<double, std::string>>{{again + kFirst, "1"}})) << "it starts at 1 again";
}

TEST_F(NumberReaderTest, EveryKeySaysItsOwnNumber) {
    open();
    std::vector<std::string> expected{"NumberKeysIntro"};  // the screen's introduction, as it opens
    for (int n = 0; n <= 20; ++n) {
        h_->tap("Key" + std::to_string(n));
        expected.push_back(std::to_string(n));
    }
    // Called without a time, said covers the whole run, which is why the introduction heads the
    // list.
    EXPECT_EQ(said(), expected);
    EXPECT_FALSE(reads());
}

struct PressCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* pressed;  // a key, or the toggle
    bool stops;
};

// GoogleTest finds this by argument type when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressDuringTheReading : public NumberReaderTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressDuringTheReading, StopsItForTheKeysTwoToTwentyAndTheToggleButNotForZeroOrOne) {
    const auto& c = GetParam();
    open();
    const double started = toggle();
    // 12.6 s after the press: 7 was said at 12.1 s and 8 is due at 14.1 s, so the tap falls
    // between two numbers.
    waitUntil(started + kFirst + 6 * kPeriod + 0.5);  // 7 has been read
    const double pressed = now();
    h_->tap(c.pressed);
    // Runs to about 18.6 s, enough for 8, 9 and 10 at 14.1, 16.1 and 18.1 s if the reading goes
    // on.
    h_->wait(3 * kPeriod);

    const std::string key = c.pressed;
    const bool isKey = key.rfind("Key", 0) == 0;
    std::vector<std::string> expected;
    // "Key20" gives "20". The key speaks at once, so its number stands before those of a reading
    // that continues; the toggle itself says nothing.
    if (isKey) expected.push_back(key.substr(3));
    if (!c.stops) expected.insert(expected.end(), {"8", "9", "10"});
    EXPECT_EQ(said(pressed), expected);
    EXPECT_EQ(reads(), !c.stops);
    EXPECT_EQ(picture("ReadAllButton"), c.stops ? "ui/read-off" : "ui/read-on");
    // The counter holds the number to be read next: 11 once 10 has been said, and 1 again after a
    // stop.
    EXPECT_EQ(h_->inspect(kReader)["counter"], c.stops ? 1 : 11);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PressDuringTheReading,
    ::testing::Values(PressCase{"Zero", "Key0", false}, PressCase{"One", "Key1", false}, PressCase{"Two", "Key2", true},
                      PressCase{"Five", "Key5", true}, PressCase{"TheNumberJustRead", "Key7", true},
                      PressCase{"Twenty", "Key20", true}, PressCase{"TheToggle", "ReadAllButton", true}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(NumberReaderTest, AReadingStoppedAfterSevenStartsAgainAtOne) {
    open();
    const double first = toggle();
    waitUntil(first + kFirst + 6 * kPeriod + 0.5);
    toggle();
    h_->wait(1);
    const double second = toggle();
    // 2.15 s takes in 1 at 0.1 s and 2 at 2.1 s but not 3 at 4.1 s.
    h_->wait(kFirst + kPeriod + 0.05);
    EXPECT_EQ(said(second), (std::vector<std::string>{"1", "2"}));
}

TEST_F(NumberReaderTest, TheTogglePressedTwiceWithinATenthOfASecondReadsNothing) {
    open();
    // Calls the reader's method directly, with no wait before the second call, so the stop arrives
    // before 1 is due at 0.1 s.
    h_->call(kReader, "ReadAlphabet", {});
    const double pressed = now();
    h_->call(kReader, "ReadAlphabet", {});
    // Long enough for 1, 2 and 3 to be heard if the first call's reading were still running.
    h_->wait(5);
    EXPECT_TRUE(said(pressed).empty());
    EXPECT_FALSE(reads());
    EXPECT_EQ(picture("ReadAllButton"), "ui/read-off");
    EXPECT_EQ(h_->inspect(kReader)["counter"], 1);
}

TEST_F(NumberReaderTest, InTheSceneTypeTheToggleIsLeftAsAuthored) {
    std::ifstream in(fs::path(PIPIT_ASSETS_DIR) / "scenes" / (std::string(kScene) + ".json"));  // as the build wrote it
    const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same scene text runs under both names, so a difference in behaviour can only come from
    // the scene's name.
    for (const char* name : {"Type", kScene}) {
        SCOPED_TRACE(name);
        Options options;
        options.extraScenes = {{name, scene}};
        auto& h = harnessWith(options);
        h.start(name);
        const bool type = std::string(name) == "Type";
        EXPECT_EQ(h.inspect(kReader)["sceneName"], name);
        EXPECT_EQ(h.inspect(kReader)["readButtonImage"].is_null(), type);
        std::vector<std::string> pictures;
        for (const auto& e : h.events("image"))
            if (e["obj"] == "ReadAllButton") pictures.push_back(e["picture"]);
        // Under "Type" the reader holds no button image, so no picture change may be traced for
        // the toggle; under the usual name there is exactly one, to the off picture.
        EXPECT_EQ(pictures, (type ? std::vector<std::string>{} : std::vector<std::string>{"ui/read-off"}));
        h.wait(0.5);
        const double pressed = now();
        h.tap("Key4");
        EXPECT_EQ(said(pressed), std::vector<std::string>{"4"}) << "the keys speak in both";
    }
}

}  // namespace
}  // namespace pipit::testing
