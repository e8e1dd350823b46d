// SPDX-License-Identifier: GPL-3.0-or-later
// The letter flashcards of "Letters": the first letter, wrap-around in both cases, small letters
// said by their capital's name, the case switch keeping the letter, auto-play's timeline and
// ChangeLetter stopping it.
#include <gtest/gtest.h>

#include <ostream>

#include "../shell/ActivityScreenHarness.h"

namespace pipit::testing {
namespace {

constexpr const char* kClass = "LetterSelect1";

class LetterSelect1Test : public ActivityScreenTest {
protected:
    platform::Harness& open() {
        auto& h = harness();
        h.start("Letters");
        return h;
    }
    // The index runs over both cases: 0 to 25 are the capitals A to Z and 26 to 51 the small
    // letters a to z, so M is 12 and m is 38.
    int letterOrder() { return field(kClass, "letterOrder").get<int>(); }
    // Taps a button and lets the 1 s cover of a letter change go by.
    double tapAndWait(const std::string& button) {
        // The time returned is that of the tap, although 1.1 s have gone by when the caller gets
        // it. By then the letter, due 0.5 s after the tap, has been said and the cover is down
        // again, so the next tap can reach its button.
        h_->tap(button);
        const double at = h_->events("tap").back()["t"].get<double>();
        EXPECT_EQ(h_->events("tap").back()["button"], button) << "the tap reaches " << button;
        h_->wait(1.1);
        return at;
    }
};

TEST_F(LetterSelect1Test, OpensOnCapitalAWithAShortIntroductionAndNoCoverAndSaysItAfterTwoSeconds) {
    auto& h = open();
    EXPECT_TRUE(timeline(shown("LetterImage"), {{0, "letters/A"}}));
    EXPECT_FALSE(active("IntroCover")) << "Letters' introduction holds no cover";
    EXPECT_TRUE(active("CapitalKeys"));
    EXPECT_FALSE(active("SmallKeys"));
    EXPECT_TRUE(active("AutoPlayButton"));
    EXPECT_FALSE(active("StopAutoPlayButton"));
    // Half a second beyond the letter's time, so that A at 2 s is surely in the trace.
    h.wait(2.5);
    EXPECT_TRUE(timeline(said(), {{0, "LettersIntro"}, {2, "A"}}));
    EXPECT_EQ(field(kClass, "selectedLetter"), "A");
    EXPECT_EQ(field(kClass, "pronouncedlLetter"), "A");
    EXPECT_TRUE(field(kClass, "uppercase").get<bool>());
}

struct WrapCase {
    const char* name;
    bool small;
    const char* from;  // the key tapped first
    const char* step;  // the button tapped then
    // Position expected after the step, counted over both cases: 0 to 25 for capitals, 26 to 51
    // for small letters.
    int index;
    const char* picture;
    const char* sound;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class LetterSelect1Wrap : public LetterSelect1Test, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LetterSelect1Wrap, StaysInTheCaseOnShow) {
    const auto& c = GetParam();
    open();
    // Lets the opening A, said at 2 s, go by before the first tap, so that it cannot mix with the
    // speech of the letters chosen here.
    h_->wait(2.1);
    // The small keys are inactive until the case is switched, so this must come before the tap on
    // a key such as "Keyz".
    if (c.small) tapAndWait("CaseSwitchButton");
    tapAndWait(c.from);
    const double at = tapAndWait(c.step);
    EXPECT_EQ(letterOrder(), c.index);
    EXPECT_TRUE(timeline(shown("LetterImage", at), {{0, c.picture}}, at));
    // The window opens 0.1 s after the tap, but the times are still counted from the tap itself,
    // so the letter is expected at 0.5 and not at 0.4.
    EXPECT_TRUE(timeline(said("AlphabetAudioManager", at + 0.1), {{0.5, c.sound}}, at));
    // Cuts off the 8 characters of "letters/", which leaves the letter in the case shown:
    // "letters/z" gives "z", while the sound is named "Z".
    EXPECT_EQ(field(kClass, "selectedLetter"), std::string(c.picture).substr(8));
    EXPECT_EQ(field(kClass, "pronouncedlLetter"), c.sound);
}

// Each case of letters wraps within its own half of the index. Next from Z goes from 25 to 0 and
// not on to 26, and Previous from a goes from 26 to 51 and not back to 25. The two steps from the
// middle check plain movement by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterSelect1Wrap,
    ::testing::Values(WrapCase{"NextFromZShowsA", false, "KeyZ", "NextButton", 0, "letters/A", "A"},
                      WrapCase{"NextFromSmallZShowsSmallA", true, "Keyz", "NextButton", 26, "letters/a", "A"},
                      WrapCase{"PreviousFromAShowsZ", false, "KeyA", "PreviousButton", 25, "letters/Z", "Z"},
                      WrapCase{"PreviousFromSmallAShowsSmallZ", true, "Keya", "PreviousButton", 51, "letters/z", "Z"},
                      WrapCase{"NextFromMShowsN", false, "KeyM", "NextButton", 13, "letters/N", "N"},
                      WrapCase{"PreviousFromSmallMShowsSmallL", true, "Keym", "PreviousButton", 37, "letters/l", "L"}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(LetterSelect1Test, ASmallLetterKeyShowsTheSmallLetterAndSaysItsCapitalsName) {
    open();
    h_->wait(2.1);
    tapAndWait("CaseSwitchButton");
    const double at = tapAndWait("Keym");
    EXPECT_EQ(letterOrder(), 38);
    EXPECT_TRUE(timeline(shown("LetterImage", at), {{0, "letters/m"}}, at));
    EXPECT_TRUE(timeline(said("AlphabetAudioManager", at), {{0.5, "M"}}, at));
    // Raising and lowering the cover are separate entries, so the newest change of letter is the
    // last two of the list. The size is checked first because the index below counts back from the
    // end.
    const auto cover = activeChanges("IntroCover");
    ASSERT_GE(cover.size(), 2u);
    EXPECT_NEAR(cover[cover.size() - 2].first, at, 0.0015) << "a change raises the cover";
    EXPECT_NEAR(cover.back().first, at + 1, 0.0015) << "for one second";
}

TEST_F(LetterSelect1Test, TheCaseSwitchKeepsTheLetterSaysItAgainAndSwapsTheRows) {
    open();
    h_->wait(2.1);
    tapAndWait("CaseSwitchButton");
    tapAndWait("Keyq");
    // Small q is 26 + 16. The rest of the test starts from this position, so it ends here if the
    // key did not lead there.
    ASSERT_EQ(letterOrder(), 42);
    double at = tapAndWait("CaseSwitchButton");
    // Switching the case moves the index by 26 and keeps the letter: 42 becomes 16 here, and the
    // second switch brings it back to 42.
    EXPECT_EQ(letterOrder(), 16);
    EXPECT_TRUE(timeline(shown("LetterImage", at), {{0, "letters/Q"}}, at));
    EXPECT_TRUE(timeline(said("AlphabetAudioManager", at), {{0.5, "Q"}}, at));
    EXPECT_TRUE(active("CapitalKeys"));
    EXPECT_FALSE(active("SmallKeys"));
    EXPECT_TRUE(field(kClass, "uppercase").get<bool>());
    EXPECT_TRUE(field("UIManager_v2", "upperCase").get<bool>()) << "the frame follows the screen's case";
    EXPECT_TRUE(timeline(shown("CaseSwitchButton", at), {{0, "ui/case-lower"}}, at));

    at = tapAndWait("CaseSwitchButton");
    EXPECT_EQ(letterOrder(), 42);
    EXPECT_TRUE(timeline(shown("LetterImage", at), {{0, "letters/q"}}, at));
    EXPECT_TRUE(timeline(shown("CaseSwitchButton", at), {{0, "ui/case-upper"}}, at));
    EXPECT_FALSE(active("CapitalKeys"));
    EXPECT_TRUE(active("SmallKeys"));
    EXPECT_FALSE(field("UIManager_v2", "upperCase").get<bool>());
}

TEST_F(LetterSelect1Test, AutoPlayStepsEveryFourSecondsSayingEachLetterHalfASecondLaterWithoutACover) {
    open();
    h_->wait(2.1);
    tapAndWait("KeyC");
    // The earlier letter change has already moved the cover, so auto-play is judged by the count
    // staying the same and not by an empty list.
    const size_t coverChanges = activeChanges("IntroCover").size();
    h_->tap("AutoPlayButton");
    const double t0 = h_->events("tap").back()["t"].get<double>();
    EXPECT_FALSE(active("AutoPlayButton"));
    EXPECT_TRUE(active("StopAutoPlayButton"));
    // Reaches just past the third letter: F is shown at 8.5 and said at 9, and the next step would
    // come at 12.5.
    h_->wait(9.2);
    EXPECT_TRUE(timeline(shown("LetterImage", t0), {{0.5, "letters/D"}, {4.5, "letters/E"}, {8.5, "letters/F"}}, t0));
    EXPECT_TRUE(timeline(said("AlphabetAudioManager", t0), {{1, "D"}, {5, "E"}, {9, "F"}}, t0));
    EXPECT_EQ(activeChanges("IntroCover").size(), coverChanges) << "no cover during auto-play";

    h_->tap("StopAutoPlayButton");
    const double stopped = h_->events("tap").back()["t"].get<double>();
    // Twice the step of 4 s, so an auto-play that was still running would show at least one more
    // letter.
    h_->wait(8);
    EXPECT_TRUE(shown("LetterImage", stopped).empty()) << "stopped";
    EXPECT_TRUE(active("AutoPlayButton"));
    EXPECT_FALSE(active("StopAutoPlayButton"));
}

TEST_F(LetterSelect1Test, ChangeLetterStopsAutoPlayAndItsPendingSpeechBeforeActingOnItsText) {
    struct Case {
        const char* text;
        int index;           // the letter after it
        const char* spoken;  // what is said after it, or null
        bool cover;
    };
    // Auto-play has gone from C to D, index 3, when each text arrives. "Next" gives 4, "Previous"
    // gives 2 and "K" gives 10. The small "a" while capitals are on show still stops auto-play,
    // but the letter stays D, nothing is said and no cover rises.
    for (const Case& c : {Case{"a", 3, nullptr, false}, Case{"Next", 4, "E", true}, Case{"Previous", 2, "C", true},
                          Case{"K", 10, "K", true}}) {
        SCOPED_TRACE(c.text);
        open();
        h_->wait(2.1);
        tapAndWait("KeyC");
        h_->call(kClass, "AutoPlay", {});
        const double t0 = now();
        h_->wait(0.7);  // D shows at 0.5 and is to be said at 1
        const size_t covers = activeChanges("IntroCover").size();
        const double changed = now();
        h_->call(kClass, "ChangeLetter", std::string(c.text));
        // Long enough to pass 4.5 s on auto-play's clock, when the next step would have come had
        // it not been stopped.
        h_->wait(6);
        EXPECT_FALSE(field(kClass, "auto").get<bool>());
        EXPECT_EQ(letterOrder(), c.index);
        // Counted from the start of auto-play, so D at 1 s would appear if it were still said. For
        // "Next" the only entry is E, at about 0.7 + 0.5 = 1.2 s.
        EXPECT_TRUE(timeline(said("AlphabetAudioManager", t0),
                             c.spoken ? std::vector<Timed>{{changed + 0.5 - t0, c.spoken}} : std::vector<Timed>{}, t0))
            << "D's pending speech is cancelled";
        // A change that uses the cover adds two entries, one for raising and one for lowering it.
        EXPECT_EQ(activeChanges("IntroCover").size(), covers + (c.cover ? 2 : 0));
    }
}

TEST_F(LetterSelect1Test, LetterKeysDuringAutoPlayChangeTheLetterAndAutoPlayGoesOnFromIt) {
    open();
    h_->wait(2.1);
    h_->call(kClass, "AutoPlay", {});
    const double t0 = now();
    h_->wait(1);
    h_->tap("KeyP");
    const double tapped = h_->events("tap").back()["t"].get<double>();
    EXPECT_EQ(letterOrder(), 15);
    EXPECT_TRUE(field(kClass, "auto").get<bool>());
    // The tap comes about 1 s into auto-play, so this ends near 4.6 s. Q at 4.5 shows that the tap
    // did not restart the 4 s step, which would have put it near 5 s.
    h_->wait(3.6);  // the next tick, at 4.5
    EXPECT_EQ(letterOrder(), 16);
    EXPECT_TRUE(timeline(shown("LetterImage", t0), {{0.5, "letters/B"}, {tapped - t0, "letters/P"}, {4.5, "letters/Q"}}, t0));
}

}  // namespace
}  // namespace pipit::testing
