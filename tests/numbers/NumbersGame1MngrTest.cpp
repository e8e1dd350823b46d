// SPDX-License-Identifier: GPL-3.0-or-later
// The balloon game ("NumbersGame") on its real scene: the deal over many seeds, a whole game popped
// in counting order, wrong taps, the birds taking turns, the new game 6 s after the last pop, and
// a popped balloon that takes no more taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "NumberScreenHarness.h"

namespace pipit::testing {
namespace {

// Plays the balloon game on the harness and measures everything from the moment a tap is judged. A
// balloon is known by its place k, 1 to 10, which gives the names of its frame and number object
// and its floating clip; the number it carries changes with each deal and is read from the game's
// fields. tapNumber turns a number into a place, taps it and returns the time, and the tests then
// look for sounds, clips and cover changes at fixed offsets. The game's killOrder is the number
// due next: 1 after a deal, 11 once all ten are popped.
constexpr const char* kScene = "NumbersGame";
constexpr const char* kGame = "NumbersGame1Mngr";
constexpr const char* kHint = "AlbhabetSongButtonAnimation";
constexpr double kIntro = 3;
// How long the cover stays after a wrong tap and after each right one but the last; a tap made
// sooner would meet the cover.
constexpr double kShortCover = 1.5;
constexpr double kEndCover = 4;
// Counted from the last pop, not from the cover lifting, so for two seconds the screen is
// uncovered with no new deal yet.
constexpr double kNewGame = 6;
// The floating clip of each balloon.
constexpr int kFloating[] = {1, 2, 3, 4, 3, 2, 1, 2, 3, 1};

std::string frameName(int k) { return "Frame" + std::to_string(k); }
std::string numberObject(int k) { return "Baloon" + std::to_string(k) + "Number"; }
// Places count from 1 and the table from 0: balloon 5 reads entry 4, which is 3, and floats with
// "FloatingBaloon3".
std::string floating(int k) { return "FloatingBaloon" + std::to_string(kFloating[k - 1]); }

class NumbersGameTest : public NumberScreenTest {
protected:
    platform::Harness& open(uint64_t seed = 1) {
        auto& h = harness({}, seed);
        h.start(kScene);
        // Waits out the introduction's cover so that the first tap reaches a balloon.
        h.wait(kIntro + 0.1);
        return h;
    }
    nlohmann::json game() { return h_->inspect(kGame); }
    std::vector<int> deal() {
        const auto f = game();
        std::vector<int> out;
        // Entry k - 1 is the number on balloon k.
        for (int k = 1; k <= 10; ++k) out.push_back(f["baloon" + std::to_string(k) + "NumberInt"].get<int>());
        return out;
    }
    int balloonWith(int number) {
        const auto d = deal();
        // With a deal of 4, 1, ... the 1 is at index 1, so it is on balloon 2. A number that is
        // not dealt would give 11, which is no balloon, so callers pass 1 to 10.
        return static_cast<int>(std::find(d.begin(), d.end(), number) - d.begin()) + 1;
    }
    // Taps the balloon that carries `number` and returns when the tap was judged.
    double tapNumber(int number) {
        const int k = balloonWith(number);
        h_->tap(frameName(k));
        // A right tap and a wrong one both start a clip on the frame at once, so the newest clip
        // marks the judging. It must be read before any wait, as rising or floating clips follow.
        return clips(frameName(k)).back().first;
    }
    // Pops the ten balloons in order, each once the cover is down; returns when the last was tapped.
    double popAll() {
        double last = 0;
        for (int n = 1; n <= 10; ++n) {
            last = tapNumber(n);
            // No wait after the tenth, so the caller can still look at any moment after the last
            // pop.
            h_->wait(n < 10 ? kShortCover + 0.05 : 0);
        }
        return last;
    }
    std::vector<std::pair<double, bool>> coverChanges(double since) const {
        std::vector<std::pair<double, bool>> out;
        // A judged tap leaves two changes, cover up and cover down, so the second one's time less
        // the tap's is how long the cover stayed.
        for (const auto& change : activeChanges("IntroCover"))
            if (change.first >= since - kTraceTime) out.push_back(change);
        return out;
    }
    // The clips told to play on the objects of one kind ("Frame", "Baloon") from `since` on.
    std::vector<std::string> clipsOf(const std::string& prefix, double since) const {
        std::vector<std::string> out;
        // Entries look like "Frame3:RisingBaloon", so the object's kind is tested at the very
        // start of the string.
        for (const auto& played : clipsPlayed(since))
            if (played.rfind(prefix, 0) == 0) out.push_back(played);
        return out;
    }
    // `at` is the moment of the deal. Call this before the next tap, since it expects floating to
    // be the newest clip on every frame.
    void expectDealt(double at) {
        const auto d = deal();
        std::vector<int> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "each number once";
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE("balloon " + std::to_string(k));
            EXPECT_EQ(picture(numberObject(k)), "balloons/" + std::to_string(d[k - 1]));
            const auto hints = clips(numberObject(k));
            // The trace keeps the hints of earlier deals, perhaps on other balloons, so a hint
            // counts only if it began with this deal.
            const bool hinted = !hints.empty() && hints.back().second == kHint && std::abs(hints.back().first - at) < kTraceTime;
            // Checks both ways: the balloon with 1 must have the hint and the other nine must not.
            EXPECT_EQ(hinted, d[k - 1] == 1) << "the hint is on the balloon with 1";
            const auto c = clips(frameName(k));
            ASSERT_FALSE(c.empty());
            EXPECT_EQ(c.back().second, floating(k));
            EXPECT_NEAR(c.back().first, at, kTraceTime);
        }
        EXPECT_EQ(game()["killOrder"], 1);
    }
};

// ---- The deal ------------------------------------------------------------------------------------

TEST_F(NumbersGameTest, EveryDealGivesEachNumberOnceWithTheHintOnOneAndEveryBalloonFloating) {
    std::set<int> placesOfOne;
    std::set<std::vector<int>> deals;
    // Each seed's opening deal and three more are checked, 120 in all. The sets are filled before
    // each new deal, so they collect the first three of every seed: 30 * 3 = 90.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto& h = harness({}, seed);
        h.start(kScene);
        expectDealt(0);
        for (int again = 0; again < 3; ++again) {
            placesOfOne.insert(balloonWith(1));
            deals.insert(deal());
            // Moves the clock on, so that clips of the new deal can be told from those of the one
            // before by their time.
            h.wait(0.5);
            h.call(kGame, "PrepareNewGame", {});
            expectDealt(now());
        }
    }
    EXPECT_EQ(placesOfOne.size(), 10u) << "the 1 comes on every balloon";
    EXPECT_EQ(deals.size(), 90u) << "no two deals alike";
    EXPECT_TRUE(loggedErrors().empty());
}

// ---- A whole game --------------------------------------------------------------------------------

TEST_F(NumbersGameTest, PoppingInOrderSaysEachNumberLetsItRiseAndEndsWithABirdAPraiseAndANewGame) {
    open();
    const auto before = deal();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        // Looked up before the tap and kept, as the checks below need the same balloon while it
        // rises.
        const int k = balloonWith(n);
        const double tapped = tapNumber(n);
        EXPECT_EQ(clips(frameName(k)).back().second, "LetterSelectAnimation 2");
        EXPECT_EQ(said(tapped), std::vector<std::string>{std::to_string(n)});
        // The count moves on with the tap itself, before the balloon starts to rise a second
        // later.
        EXPECT_EQ(game()["killOrder"], n + 1);
        if (n == 1) {
            const auto hint = h_->events("anim");
            bool stopped = false;
            // clips lists only plays, so the stop has to be found in the raw events.
            for (const auto& e : hint)
                if (e["obj"] == numberObject(k) && e["op"] == "stop" && e["clip"] == kHint) stopped = true;
            EXPECT_TRUE(stopped) << "the hint ends";
            EXPECT_EQ(h_->objectState(numberObject(k))["scale"], (nlohmann::json{1, 1, 1}));
        }
        // The last pop has its own longer sequence, checked after the loop.
        if (n == 10) break;
        h_->wait(kShortCover + 0.05);
        const auto rise = clips(frameName(k)).back();
        EXPECT_EQ(rise.second, "RisingBaloon");
        EXPECT_NEAR(rise.first, tapped + 1, kTraceTime);
        EXPECT_NEAR(saidAt("blink").back(), tapped + 1, kTraceTime);
        const auto cover = coverChanges(tapped);
        ASSERT_EQ(cover.size(), 2u);
        EXPECT_NEAR(cover[1].first - tapped, kShortCover, kTraceTime);
    }
    // The last pop: the rise at 1 s, the right bird and a praise at 1.5 s, the cover off at 4 s
    // and the new game at 6 s.
    const double last = clips(frameName(balloonWith(10))).back().first;
    // The time of the last pop had to be read before this wait: the new deal shuffles the numbers
    // and starts floating clips on the frames.
    waitUntil(last + kNewGame + 0.1);
    const auto spoken = said(last);
    ASSERT_EQ(spoken.size(), 3u);
    EXPECT_EQ(spoken[0], "10");
    EXPECT_EQ(spoken[1], "blink");
    EXPECT_EQ(spoken[2].rfind("RightAnswer_NextQuestion", 0), 0u) << spoken[2];
    EXPECT_NEAR(sounds(kBank).back()["t"].get<double>() - last, 1.5, kTraceTime);
    const auto bird = clips("RightBird");
    ASSERT_EQ(bird.size(), 1u);
    EXPECT_EQ(bird[0].second, "RightBird");
    EXPECT_NEAR(bird[0].first - last, 1.5, kTraceTime);
    // The first finished game belongs to the right bird alone.
    EXPECT_TRUE(clips("LeftBird").empty());
    const auto cover = coverChanges(last);
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_NEAR(cover[1].first - last, kEndCover, kTraceTime);
    expectDealt(last + kNewGame);
    EXPECT_NE(deal(), before);
    std::set<std::string> putBack;
    // Collects every object whose position was set at the instant of the deal; a set, so several
    // entries for one object count once.
    for (const auto& e : h_->events("transform"))
        if (std::abs(e["t"].get<double>() - (last + kNewGame)) < kTraceTime && e.contains("position")) putBack.insert(e["obj"]);
    EXPECT_EQ(putBack.size(), 10u) << "every balloon back in its place";
}

// ---- Wrong taps ----------------------------------------------------------------------------------

struct WrongCase {
    const char* name;
    int popped;  // balloons popped first, in order
    int tapped;  // the number on the balloon tapped
};

void PrintTo(const WrongCase& c, std::ostream* out) { *out << c.name; }

class WrongTap : public NumbersGameTest, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongTap, ShakesThatBalloonFloatsItAgainAndKeepsTheCount) {
    const auto& c = GetParam();
    open();
    for (int n = 1; n <= c.popped; ++n) {
        tapNumber(n);
        h_->wait(kShortCover + 0.05);
    }
    // The numbers stay on popped balloons until the next deal, so the search works the same after
    // any count of pops.
    const int k = balloonWith(c.tapped);
    const double tapped = tapNumber(c.tapped);
    h_->wait(kShortCover + 0.1);
    // Covers all ten frames: only the tapped one may play anything, first the shake and then its
    // own floating clip.
    EXPECT_EQ(clipsOf("Frame", tapped), (std::vector<std::string>{frameName(k) + ":Baloon_WrongAnswer", frameName(k) + ":" + floating(k)}));
    // It floats again after half a second, while the cover stays up for another full second.
    EXPECT_NEAR(clips(frameName(k)).back().first - tapped, 0.5, kTraceTime);
    const auto spoken = said(tapped);
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].rfind("WrongAnswer", 0), 0u) << spoken[0];
    EXPECT_EQ(game()["killOrder"], c.popped + 1);
    const auto cover = coverChanges(tapped);
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_NEAR(cover[1].first - tapped, kShortCover, kTraceTime);
}

// The tapped number must differ from popped + 1, or the tap would be right. After 8 pops 9 is due,
// so 10 is wrong.
INSTANTIATE_TEST_SUITE_P(
    Taps, WrongTap,
    ::testing::Values(WrongCase{"TheThreeWhileTwoIsNext", 1, 3}, WrongCase{"TheTenFirst", 0, 10},
                      WrongCase{"TheTwoBeforeTheOne", 0, 2}, WrongCase{"TheTenWhileNineIsNext", 8, 10}),
    [](const ::testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.name); });

TEST_F(NumbersGameTest, APoppedBalloonTakesNoMoreTapsWhileItRisesAway) {
    open();
    const int k = balloonWith(1);
    tapNumber(1);
    h_->wait(kShortCover + 0.05);  // the cover is down, the balloon is rising
    const double again = now();
    // Goes straight to the game's method, so the result does not depend on where the rising
    // balloon has got to.
    h_->call(kGame, "CheckOption" + std::to_string(k), {});
    h_->wait(1);
    // If the tap were judged, 1 would not match the 2 now due, and a shake, an encouragement and a
    // cover would show in these lists.
    EXPECT_TRUE(clipsPlayed(again).empty());
    EXPECT_TRUE(said(again).empty());
    EXPECT_TRUE(coverChanges(again).empty());
    EXPECT_EQ(game()["killOrder"], 2);
    EXPECT_EQ(clips(frameName(k)).back().second, "RisingBaloon");
}

// ---- Several games -------------------------------------------------------------------------------

TEST_F(NumbersGameTest, TheBirdsTakeTurnsFromTheRightAndNoPraiseOrEncouragementRepeatsTheLastOne) {
    open(7);
    std::vector<std::string> birds;
    std::vector<std::string> praises;
    for (int round = 0; round < 5; ++round) {
        // Every round starts with 1 due, so 2 is wrong whatever the deal.
        tapNumber(2);  // one wrong tap a game
        h_->wait(kShortCover + 0.05);
        const double last = popAll();
        // Past the new deal, so the next round finds its balloons in fresh places.
        waitUntil(last + kNewGame + 0.1);
        for (const char* bird : {"RightBird", "LeftBird"})
            for (const auto& [t, clip] : clips(bird))
                if (t >= last) birds.push_back(clip);
        // After the last pop come "10", "blink" and the praise, so the praise is the last entry.
        praises.push_back(said(last).back());
    }
    EXPECT_EQ(birds, (std::vector<std::string>{"RightBird", "LeftBird", "RightBird", "LeftBird", "RightBird"}));
    for (size_t i = 1; i < praises.size(); ++i) EXPECT_NE(praises[i], praises[i - 1]);
    std::vector<std::string> encouragements;
    for (const auto& name : said())
        if (name.rfind("WrongAnswer", 0) == 0) encouragements.push_back(name);
    // One wrong tap in each of five games; fewer entries would leave the comparison below with
    // less to prove.
    ASSERT_EQ(encouragements.size(), 5u);
    for (size_t i = 1; i < encouragements.size(); ++i) EXPECT_NE(encouragements[i], encouragements[i - 1]);
}

TEST_F(NumbersGameTest, TheBalloonsComeBackSixSecondsAfterTheLastPopThoughTheCoverLiftsAtFour) {
    open();
    const double last = popAll();
    waitUntil(last + kEndCover + 0.05);
    EXPECT_FALSE(active("IntroCover"));
    // All ten are popped and nothing is dealt yet, so the count stands one past the last number.
    EXPECT_EQ(game()["killOrder"], 11);
    waitUntil(last + kNewGame - 0.05);
    EXPECT_EQ(game()["killOrder"], 11);
    // The last balloon's rise, 1 s after the pop, is a frame clip too; starting at 2 s leaves it
    // out.
    EXPECT_TRUE(clipsOf("Frame", last + 2).empty()) << "nothing comes back before 6 s";
    waitUntil(last + kNewGame + 0.05);
    EXPECT_EQ(game()["killOrder"], 1);
    // One floating clip for each frame, all at the moment of the deal.
    EXPECT_EQ(clipsOf("Frame", last + kNewGame).size(), 10u);
}

}  // namespace
}  // namespace pipit::testing
