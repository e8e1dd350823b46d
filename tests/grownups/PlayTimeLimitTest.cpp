// SPDX-License-Identifier: GPL-3.0-or-later
// The daily play-time limit through the harness' virtual clock, over a whole day: the break comes
// once the day's minutes are played and the sentence being said has ended, it survives a restart
// that day, a wrong answer to the grown-up check keeps it, the right one ends it for the day, and
// the next day it is gone by itself.
#include <string>

#include "../shell/MenuHarness.h"
#include "GrownUpsGate.h"
#include "common/PrefKeys.h"
#include "grownups/PlayTimeLimit.h"

namespace pipit::testing {
namespace {

constexpr int32_t kLimit = 10;

class PlayTimeLimitTest : public MenuTest {
protected:
    std::unique_ptr<MenuHarness> launch(const std::string& now, const std::string& scene) {
        auto h = std::make_unique<MenuHarness>(prefsFile_, prefInts_, now);
        (*h)->start(scene);
        return h;
    }
    nlohmann::json limit(MenuHarness& h) { return h->inspect("PlayTimeLimit"); }
    void answer(MenuHarness& h, bool right) {
        h->tap("BreakGrownUpsButton");
        ASSERT_TRUE(h.isActive("GatePanel"));
        answerGrownUpCheck(*h, right);
        h->wait(0.3);
    }
    std::vector<std::pair<std::string, int32_t>> prefInts_{{"WelcomeParents", 1}, {prefs::kPlayTimeLimitMinutes, kLimit}};
};

TEST_F(PlayTimeLimitTest, AWholeDayPlayUntilTheLimitThenABreakUntilMidnightThenANewDaysMinutes) {
    auto h = launch("2025-03-10T08:00:00", "AlphabetFlashcards");
    (*h)->call("LetterSelect2", "AutoPlay", {});  // letters said one after another, all the time
    (*h)->wait(kLimit * 60 - 10);
    EXPECT_FALSE(limit(*h)["onBreak"].get<bool>());
    EXPECT_EQ((*h)->engine().activeSceneName(), "AlphabetFlashcards");
    (*h)->wait(20);
    EXPECT_TRUE(limit(*h)["onBreak"].get<bool>());
    EXPECT_EQ((*h)->engine().activeSceneName(), "Break");
    EXPECT_GE(limit(*h)["usedSeconds"].get<int>(), kLimit * 60);
    EXPECT_LE(limit(*h)["usedSeconds"].get<int>(), kLimit * 60 + 10);

    // The break came after the last sentence had been said, not in the middle of it.
    double breakAt = -1, lastSpeechEnd = 0;
    for (const auto& e : (*h)->events()) {
        if (e["ev"] == "scene" && e["name"] == "Break") breakAt = e["t"].get<double>();
        if (breakAt < 0 && e["ev"] == "sound" && e["op"] == "play" && e["clip"].is_string() &&
            e["clip"].get<std::string>().rfind("voice/", 0) == 0)
            lastSpeechEnd = e["t"].get<double>() + (*h)->assets().clip(e["clip"])->length;
    }
    ASSERT_GT(breakAt, 0);
    EXPECT_GE(breakAt, lastSpeechEnd - 0.02);

    // The bird says its line once, softly, and no song plays.
    (*h)->wait(2);
    int lines = 0;
    for (const auto& e : (*h)->events("sound"))
        lines += e["op"] == "play" && e["clip"] == "voice/grownups/TimeForABreak" ? 1 : 0;
    EXPECT_EQ(lines, 1);

    // Nothing counts on the break, and the app killed and started again that day is still on it.
    const int used = limit(*h)["usedSeconds"];
    (*h)->wait(60);
    EXPECT_EQ(limit(*h)["usedSeconds"].get<int>(), used);
    h.reset();
    h = launch("2025-03-10T12:00:00", "MainMenu");  // the app started again at noon
    (*h)->wait(1);
    EXPECT_EQ((*h)->engine().activeSceneName(), "Break");
    EXPECT_TRUE(limit(*h)["onBreak"].get<bool>());
    ASSERT_FALSE(h->themeCalls().empty());
    EXPECT_EQ(h->themeCalls().back(), "stop") << "the theme of the launch is held on the break";

    // A wrong answer keeps it.
    answer(*h, false);
    EXPECT_EQ((*h)->engine().activeSceneName(), "Break");

    // Midnight ends it: a new day starts from nothing.
    (*h)->wait(12 * 3600 - 30);
    EXPECT_EQ((*h)->engine().activeSceneName(), "Break") << "the whole afternoon and evening";
    (*h)->wait(40);
    EXPECT_FALSE(limit(*h)["onBreak"].get<bool>());
    EXPECT_EQ((*h)->engine().activeSceneName(), "MainMenu");
    EXPECT_LT(limit(*h)["usedSeconds"].get<int>(), 30);
    EXPECT_EQ(limit(*h)["today"], "2025-03-11");
    // Yesterday's minutes are kept for the grown-ups' chart.
    const auto days = PlayTimeLimit::parseDays((*h)->prefs().getString(prefs::kPlaySecondsByDay));
    EXPECT_EQ(days.at("2025-03-10"), used);
    // And the new day has its own minutes to the limit.
    (*h)->wait(kLimit * 60);
    EXPECT_TRUE(limit(*h)["onBreak"].get<bool>());
}

TEST_F(PlayTimeLimitTest, TheRightAnswerEndsTheBreakForTheRestOfTheDay) {
    auto h = launch("2025-03-10T09:00:00", "MainMenu");
    (*h)->wait(kLimit * 60 + 6);
    ASSERT_EQ((*h)->engine().activeSceneName(), "Break");
    answer(*h, true);
    EXPECT_FALSE(limit(*h)["onBreak"].get<bool>());
    EXPECT_EQ((*h)->engine().activeSceneName(), "MainMenu");
    EXPECT_EQ((*h)->prefs().getString(prefs::kPlayBreakLifted), "2025-03-10");
    (*h)->wait(120);
    EXPECT_FALSE(limit(*h)["onBreak"].get<bool>()) << "play goes on today";
    EXPECT_GT(limit(*h)["usedSeconds"].get<int>(), kLimit * 60 + 100) << "and is still counted";
    // And at the next launch that day too.
    h.reset();
    h = launch("2025-03-10T15:00:00", "MainMenu");
    (*h)->wait(6);
    EXPECT_EQ((*h)->engine().activeSceneName(), "MainMenu");
}

struct LimitCase {
    const char* name;
    int32_t minutes;  // stored
    double played;    // seconds
    bool onBreak;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class PlayTimeLimits : public MenuTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PlayTimeLimits, OnlyAStoredLimitReachedBringsTheBreak) {
    const LimitCase& c = GetParam();
    MenuHarness h(prefsFile_, {{"WelcomeParents", 1}, {prefs::kPlayTimeLimitMinutes, c.minutes}}, "2025-03-10T09:00:00");
    h->start("MainMenu");
    h->wait(c.played);
    EXPECT_EQ(h->inspect("PlayTimeLimit")["onBreak"].get<bool>(), c.onBreak);
    EXPECT_EQ(h->inspect("PlayTimeLimit")["limitMinutes"].get<int>(), std::max(0, c.minutes));
}

INSTANTIATE_TEST_SUITE_P(Table, PlayTimeLimits,
                         ::testing::Values(LimitCase{"NoLimit", 0, 700, false}, LimitCase{"ANegativeLimitIsNone", -5, 700, false},
                                           LimitCase{"JustShort", 10, 590, false}, LimitCase{"Reached", 10, 610, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TimeInTheGrownUpsCornerIsNotPlay) {
    MenuHarness h(prefsFile_, {{"WelcomeParents", 1}}, "2025-03-10T09:00:00");
    h->start("GrownUps");
    h->wait(120);
    EXPECT_EQ(h->inspect("PlayTimeLimit")["usedSeconds"].get<int>(), 0);
    h->load("MainMenu");
    h->wait(60);
    EXPECT_NEAR(h->inspect("PlayTimeLimit")["usedSeconds"].get<int>(), 60, PlayTimeLimit::kCountPeriod);
}

TEST(PlayTimeDays, AreReadBackAsWrittenKeepingTheNewestAndSkippingWhatIsUnreadable) {
    const auto days = PlayTimeLimit::parseDays("2025-03-10=734,bad,2025-03-09=-4,2025-03-08=60x,2025-03-07=1800,=5");
    EXPECT_EQ(days, (std::map<std::string, int32_t>{{"2025-03-10", 734}, {"2025-03-07", 1800}}));
    EXPECT_EQ(PlayTimeLimit::formatDays(days, 14), "2025-03-10=734,2025-03-07=1800");
    EXPECT_EQ(PlayTimeLimit::formatDays(days, 1), "2025-03-10=734");
}

}  // namespace
}  // namespace pipit::testing
