// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>

#include "RatingHarness.h"

namespace rating_test {
namespace {

constexpr const char* kNow = "2026-03-02T10:00:00";
constexpr int64_t kDay = 24 * 3600;

class RatingPanelTest : public RatingTest {
protected:
    // A later launch whose stored moment lies `shift` seconds from now.
    Launch afterFirstRun(int64_t shift, uint64_t seed = 1) {
        // Seconds are added to kNow, so a negative shift gives a moment already past: -3600 stores
        // 09:00:00 of the same day, and kDay stores ten o'clock on the next.
        return {kNow, {{"UserTier", 2}}, {{"lastReviewTime", momentText(kNow, shift)}}, seed, nullptr};
    }
    // How many of `count` starts of the main menu show the panel, the launch's start included.
    int shownAt(int count) {
        // The launch has already started the menu once, so the loop begins at 1: shownAt(400)
        // restarts the menu 399 times.
        int shows = shown("RatePanel") ? 1 : 0;
        for (int i = 1; i < count; ++i) {
            restartMenu();
            if (shown("RatePanel")) ++shows;
        }
        return shows;
    }
};

TEST_F(RatingPanelTest, NeverOnTheFirstLaunch) {
    // The seed's first draw is one that shows the panel, so the panel can't be missing here by the
    // luck of the draw.
    launch({kNow, {}, {}, seedDrawingFirst(0), nullptr});
    EXPECT_EQ(stored("lastReviewTime"), momentText(kNow, 2 * kDay)) << "seeded by the first-run set-up";
    EXPECT_EQ(shownAt(50), 0);
}

TEST_F(RatingPanelTest, AboutHalfOfTheStartsOnceTheMomentHasPassed) {
    launch(afterFirstRun(-3600, 7));
    const int shows = shownAt(400);
    // With even odds 400 starts give about 200 showings with a standard deviation of 10, so these
    // bounds lie five deviations out on either side. The fixed seed makes a run repeatable.
    EXPECT_GT(shows, 150);
    EXPECT_LT(shows, 250);
    EXPECT_EQ(stored("lastReviewTime"), momentText(kNow, -3600)) << "showing the panel moves nothing";
}

TEST_F(RatingPanelTest, TheMomentMustHaveStrictlyPassed) {
    // The seed's first draw would show the panel, so only the comparison can hide it.
    const uint64_t seed = seedDrawingFirst(0);
    struct Case {
        int64_t shift;
        bool panel;
    };
    for (const Case& c : {Case{-1, true}, Case{0, false}, Case{1, false}, Case{2 * kDay, false}}) {
        SCOPED_TRACE("stored moment " + std::to_string(c.shift) + " s from now");
        // The file goes before each launch so that a moment stored by the case before can't decide
        // this one.
        std::filesystem::remove(prefsFile_);
        launch(afterFirstRun(c.shift, seed));
        EXPECT_EQ(shown("RatePanel"), c.panel);
    }
}

TEST_F(RatingPanelTest, NoDrawBeforeTheMomentHasPassed) {
    const uint64_t seed = 11;
    launch(afterFirstRun(kDay, seed));
    for (int i = 0; i < 5; ++i) restartMenu();
    // A second generator with the same seed gives the value the engine's would give if nothing had
    // drawn from it. One earlier draw would compare the second value with the first, and the wide
    // range makes a chance match very unlikely.
    Random untouched(seed);
    EXPECT_EQ(h_->engine().random().range(0, 1 << 30), untouched.range(0, 1 << 30));
}

TEST_F(RatingPanelTest, ASubMenuLeavesThePanelAsItIs) {
    const uint64_t seed = seedDrawingFirst(1);  // a draw would hide it
    // The moment passed an hour ago, so a main menu start would draw here, and this seed's draw
    // would hide the panel. Its being shown and the unused generator together prove that the
    // submenu makes no draw.
    launch(afterFirstRun(-3600, seed), "Food_SubMenu");
    EXPECT_TRUE(shown("RatePanel"));
    Random untouched(seed);
    EXPECT_EQ(h_->engine().random().range(0, 1 << 30), untouched.range(0, 1 << 30));
}

TEST_F(RatingPanelTest, EachButtonPushesTheNextShowingAhead) {
    struct Case {
        const char* button;
        int days;
        bool panelStays;
        bool logsHideSelf;
        const char* addressSetting;  // empty: none
    };
    const uint64_t seed = seedDrawingFirst(0);
    for (const Case& c : {Case{"RateReviewButton", 3, true, false, "storeReviewUrl"},
                          Case{"RateLaterButton", 2, false, true, ""}}) {
        SCOPED_TRACE(c.button);
        std::filesystem::remove(prefsFile_);
        // A moment one minute past and a first draw of 0 make sure the panel is up, since its
        // buttons can't be tapped otherwise.
        launch(afterFirstRun(-60, seed));
        ASSERT_TRUE(shown("RatePanel"));
        h_->tap(c.button);
        // A button with an address setting goes through the grown-up check and then to the store;
        // the other one must open neither.
        const bool toStore = !std::string(c.addressSetting).empty();
        EXPECT_EQ(shown("GatePanel"), toStore) << "the store waits for a grown-up";
        EXPECT_TRUE(h_->events("url").empty());
        if (toStore) answerRight();
        EXPECT_EQ(shown("RatePanel"), c.panelStays);
        EXPECT_EQ(h_->objectState("RateManager")["active"].get<bool>(), c.panelStays) << "hideSelf hides its own object";
        const auto infos = logged(LogLevel::Info);
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "hideself"), c.logsHideSelf ? 1 : 0);
        const auto urls = h_->events("url");
        if (std::string(c.addressSetting).empty()) {
            EXPECT_TRUE(urls.empty());
        } else {
            ASSERT_EQ(urls.size(), 1u);
            const std::string address = urls[0]["address"];
            EXPECT_EQ(address, appConfig.setting(c.addressSetting));
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this tests the prefix.
            EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
            EXPECT_NE(address.find("/store/apps/details?id="), std::string::npos) << address;
        }
        // The tap ran within the first tenth of a second, so the moment is now + days plus that.
        const auto moment = DateForm::decode(*DateForm::parseText(stored("lastReviewTime")), LocalTimeZone());
        ASSERT_TRUE(moment);
        // Both sides are in ticks. For the three-day button the difference must lie from 259200
        // seconds up to, but not including, 259201.
        const int64_t ahead = moment->ticks() - CivilTime::parse(kNow)->toTicks();
        EXPECT_GE(ahead, c.days * kDay * DateTime::TicksPerSecond);
        EXPECT_LT(ahead, (c.days * kDay + 1) * DateTime::TicksPerSecond);

        // A minute before the new moment the panel stays away; a minute after, it is back at random.
        launch({shiftedTime(kNow, c.days * kDay - 60), {}, {}, seed, nullptr});
        // This launch passes no stored values and the file was not removed, so the moment compared
        // with the clock is the one the tap wrote.
        EXPECT_EQ(shownAt(40), 0);
        launch({shiftedTime(kNow, c.days * kDay + 60), {}, {}, seed, nullptr});
        EXPECT_GT(shownAt(40), 0);
    }
}

TEST_F(RatingPanelTest, AnUnreadableMomentHidesThePanelAndWaitsTwoDaysFromNow) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> texts;
        std::vector<std::pair<std::string, int32_t>> ints;
    };
    const std::vector<Case> cases = {
        {"missing", {}, {}},
        {"empty", {{"lastReviewTime", ""}}, {}},
        {"not a number", {{"lastReviewTime", "soon"}}, {}},
        {"a fraction", {{"lastReviewTime", "-8584659172854775808.5"}}, {}},
        {"padded", {{"lastReviewTime", " -8584659172854775808"}}, {}},
        {"past 64 bits", {{"lastReviewTime", "99999999999999999999"}}, {}},
        // Bit 63 clear, ticks past the year 9999.
        {"outside the date range", {{"lastReviewTime", "3155378976000000000"}}, {}},
        {"stored as an integer", {}, {{"lastReviewTime", 5}}},
    };
    const uint64_t seed = seedDrawingFirst(0);  // a value taken as passed would show the panel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefsFile_);
        Launch l{kNow, {{"UserTier", 2}}, c.texts, seed, nullptr};
        // Added to the list instead of replacing it, so UserTier 2 stays in each case.
        l.ints.insert(l.ints.end(), c.ints.begin(), c.ints.end());
        launch(l);
        EXPECT_FALSE(shown("RatePanel"));
        EXPECT_EQ(stored("lastReviewTime"), momentText(kNow, 2 * kDay));
        const auto warnings = logged(LogLevel::Warning);
        // One warning per launch, even for the missing key: a second one would mean that the value
        // was read and rejected twice.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("lastReviewTime"), std::string::npos) << warnings[0];
        // The fresh moment works like any other.
        launch({shiftedTime(kNow, 2 * kDay + 60), {}, {}, seed, nullptr});
        // The clock is a minute past the fresh moment and the seed's first draw is 0, so a single
        // start is enough to see the panel. No warning may follow, as the text written in place of
        // the bad one must be readable.
        EXPECT_TRUE(shown("RatePanel"));
        EXPECT_TRUE(logged(LogLevel::Warning).empty());
    }
}

}  // namespace
}  // namespace rating_test
