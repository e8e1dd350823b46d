// SPDX-License-Identifier: GPL-3.0-or-later
// The alphabet reader of "Alphabet": the reading from A at 0.1 s to Z at 25.1 s and what stops it
// (a second press, a key, the song), the small keys read when they show, the song with its cover,
// ending by itself, the case switch, and the keys-only "Typing" screen.
#include <gtest/gtest.h>

#include <ostream>

#include "../shell/ActivityScreenHarness.h"

namespace pipit::testing {
namespace {

constexpr const char* kClass = "LetterReader";
constexpr const char* kBank = "AlphabetAudioManager";
constexpr double kSongLength = 30;  // the alphabet song's clip, as the content build measures it

// Builds one expected entry per character, a second apart, with times relative to the start of a
// reading: letters('A', 'D', 0.1) gives A at 0.1, B at 1.1, C at 2.1 and D at 3.1. With the prefix
// "Key" the same call gives the names of the keys that bounce.
std::vector<Timed> letters(char first, char last, double start, const std::string& prefix = "") {
    std::vector<Timed> out;
    for (char c = first; c <= last; ++c) out.push_back({start + (c - first), prefix + std::string(1, c)});
    return out;
}

class LetterReaderTest : public ActivityScreenTest {
protected:
    platform::Harness& open(const std::string& scene = "Alphabet") {
        auto& h = harness();
        h.start(scene);
        h.wait(2.1);  // the introduction's cover
        return h;
    }
    // Checks that the newest tap event names the button, so a press caught by something lying over
    // it is reported here and not only as a puzzling timeline later. Returns the event's own time,
    // which the tests use as the zero point of their timelines.
    double tap(const std::string& button) {
        h_->tap(button);
        EXPECT_EQ(h_->events("tap").back()["button"], button);
        return h_->events("tap").back()["t"].get<double>();
    }
    // The letters the reading said (by position in the bank: the record's name) and the keys it bounced.
    std::vector<Timed> bounces(double since) const {
        std::vector<Timed> out;
        // An animation record reads "object:animation", so "KeyA:LetterSelectAnimation 2" is kept
        // and cut at the colon to "KeyA", while the song button's own animation is passed over.
        for (const auto& e : played(since))
            if (e.what.find(":LetterSelectAnimation 2") != std::string::npos)
                out.push_back({e.t, e.what.substr(0, e.what.find(':'))});
        return out;
    }
};

TEST_F(LetterReaderTest, OpensWithBothButtonsOffAndSaysAKeysLetterAtOnce) {
    open();
    EXPECT_TRUE(timeline(shown("AlphabetSongButton"), {{0, "ui/song-off"}}));
    EXPECT_TRUE(timeline(shown("ReadAlphabetButton"), {{0, "ui/read-off"}}));
    EXPECT_FALSE(field(kClass, "isSongOn").get<bool>());
    EXPECT_FALSE(field(kClass, "isReadingAlphabet").get<bool>());
    EXPECT_EQ(field(kClass, "counter"), 1);
    const double at = tap("KeyG");
    EXPECT_TRUE(timeline(said(kBank, at), {{0, "G"}}, at));
    EXPECT_TRUE(timeline(played(at), {{0, "KeyG:LetterSelectAnimation 2"}}, at));
}

TEST_F(LetterReaderTest, TheReadingSaysAAtATenthOfASecondToZAtTwentyFiveAndBouncesEachKey) {
    open();
    const double t0 = tap("ReadAlphabetButton");
    EXPECT_TRUE(field(kClass, "isReadingAlphabet").get<bool>());
    EXPECT_TRUE(timeline(shown("ReadAlphabetButton", t0), {{0, "ui/read-on"}}, t0));
    // Z is due at 0.1 + 25 = 25.1 s, so 27 s also leaves room for a letter too many to show up.
    h_->wait(27);
    EXPECT_TRUE(timeline(said(kBank, t0), letters('A', 'Z', 0.1), t0));
    EXPECT_TRUE(timeline(bounces(t0), letters('A', 'Z', 0.1, "Key"), t0));
    // The button goes back to its off picture in the same instant as Z is said, not a second
    // later.
    EXPECT_TRUE(timeline(shown("ReadAlphabetButton", t0), {{0, "ui/read-on"}, {25.1, "ui/read-off"}}, t0));
    EXPECT_FALSE(field(kClass, "isReadingAlphabet").get<bool>());
    // The counter is back at the value it had on opening, which is what lets the next reading
    // begin at A.
    EXPECT_EQ(field(kClass, "counter"), 1);
    // The letters come by position, records 1 to 26 of the bank.
    const auto plays = sounds(kBank);
    // Counts back from the end because the reading's 26 plays are the newest records of the bank.
    // Another sound of this bank after Z would shift both checks.
    EXPECT_EQ(plays[plays.size() - 26]["clip"], "voice/alphabet/A");
    EXPECT_EQ(plays.back()["clip"], "voice/alphabet/Z");
}

struct StopCase {
    const char* name;
    const char* button;       // pressed 3.5 s into the reading
    // Times here count from the press, not from the start of the reading.
    std::vector<Timed> then;  // said from the press on
    bool songOn;
};

// GoogleTest finds this by the parameter's type and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class ReadingStop : public LetterReaderTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ReadingStop, EndsTheReadingAtOnceAndTheNextStartsAgainAtA) {
    const auto& c = GetParam();
    open();
    const double t0 = tap("ReadAlphabetButton");
    // Takes off the time already gone since the tap, so that the press falls 3.5 s into the
    // reading: after D at 3.1 and before E at 4.1.
    h_->wait(3.5 - (now() - t0));
    const double at = tap(c.button);
    h_->wait(3);
    EXPECT_FALSE(field(kClass, "isReadingAlphabet").get<bool>());
    EXPECT_EQ(field(kClass, "counter"), 1);
    std::vector<Timed> expected = letters('A', 'D', 0.1);
    // Moves the case's times onto the reading's clock: M said at 0 from a press at 3.5 s is
    // expected at 3.5. The list is compared whole, so an E said after the press would fail it.
    for (const auto& e : c.then) expected.push_back({at - t0 + e.t, e.what});
    EXPECT_TRUE(timeline(said(kBank, t0), expected, t0));
    EXPECT_EQ(shown("ReadAlphabetButton", t0).back().what, "ui/read-off");
    EXPECT_EQ(field(kClass, "isSongOn").get<bool>(), c.songOn);
    EXPECT_EQ(active("SongCover"), c.songOn);

    // The song case leaves the song on and its cover up. Switching it off first brings all the
    // cases to the same state before the reading is started again.
    if (c.songOn) tap("AlphabetSongButton");
    const double again = tap("ReadAlphabetButton");
    // Long enough for A at 0.1 and B at 1.1 but not for C at 2.1. Going on from the old place
    // would say E here instead of A.
    h_->wait(1.2);
    EXPECT_TRUE(timeline(said(kBank, again), letters('A', 'B', 0.1), again));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ReadingStop,
    ::testing::Values(StopCase{"ASecondPressOfTheReadButton", "ReadAlphabetButton", {}, false},
                      StopCase{"TheKeyForM", "KeyM", {{0, "M"}}, false},
                      StopCase{"TheSongButton", "AlphabetSongButton", {{0, "AlphabetSong"}}, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(LetterReaderTest, WithTheSmallKeysShowingTheReadingBouncesTheSmallKeys) {
    open();
    tap("CaseSwitchButton");
    EXPECT_FALSE(field("UIManager_v2", "upperCase").get<bool>());
    const double t0 = tap("ReadAlphabetButton");
    h_->wait(26);
    EXPECT_TRUE(timeline(bounces(t0), letters('a', 'z', 0.1, "Key"), t0));
    EXPECT_TRUE(timeline(said(kBank, t0), letters('A', 'Z', 0.1), t0)) << "said by the capitals' names";
}

TEST_F(LetterReaderTest, TheCaseSwitchPressedTwiceShowsTheCapitalsAgainAndLeavesTheFramesCaseAsItWas) {
    open();
    EXPECT_TRUE(active("CapitalKeys"));
    EXPECT_FALSE(active("SmallKeys"));
    double at = tap("CaseSwitchButton");
    EXPECT_FALSE(active("CapitalKeys"));
    EXPECT_TRUE(active("SmallKeys"));
    EXPECT_FALSE(field("SwitchLetters", "uppercase").get<bool>());
    // The button pictures the case that the next press would bring, so it shows the upper-case
    // picture while the small keys are out.
    EXPECT_TRUE(timeline(shown("CaseSwitchButton", at), {{0, "ui/case-upper"}}, at));
    EXPECT_FALSE(active("IntroCover")) << "the switch raises no cover";
    EXPECT_TRUE(said(kBank, at).empty()) << "and says nothing";
    at = tap("CaseSwitchButton");
    EXPECT_TRUE(active("CapitalKeys"));
    EXPECT_FALSE(active("SmallKeys"));
    EXPECT_TRUE(field("SwitchLetters", "uppercase").get<bool>());
    EXPECT_TRUE(field("UIManager_v2", "upperCase").get<bool>());
    EXPECT_TRUE(timeline(shown("CaseSwitchButton", at), {{0, "ui/case-lower"}}, at));
    const double key = tap("KeyB");
    EXPECT_TRUE(timeline(said(kBank, key), {{0, "B"}}, key));
}

TEST_F(LetterReaderTest, TheSongCoversTheKeysPausesOnASecondPressAndEndsByItself) {
    open();
    double at = tap("AlphabetSongButton");
    EXPECT_TRUE(field(kClass, "isSongOn").get<bool>());
    EXPECT_TRUE(active("SongCover"));
    EXPECT_TRUE(timeline(shown("AlphabetSongButton", at), {{0, "ui/song-on"}}, at));
    EXPECT_TRUE(timeline(played(at), {{0, "AlphabetSongButton:AlbhabetSongButtonAnimation"}}, at));
    // Goes past the fixture's own tap(), which expects the named button to be hit; here the cover
    // has to catch the press.
    h_->tap("KeyA");
    EXPECT_EQ(h_->events("tap").back()["hit"], "SongCover") << "the keys are out of reach while the song plays";
    // These 5 s of playing before the pause are what make the resumed song shorter than a whole
    // one: about 25 s of the 30 are left.
    h_->wait(5);

    at = tap("AlphabetSongButton");
    EXPECT_FALSE(field(kClass, "isSongOn").get<bool>());
    EXPECT_FALSE(active("SongCover"));
    EXPECT_EQ(names(kBank, "pause"), std::vector<std::string>{"AlphabetSong"});
    EXPECT_TRUE(names(kBank, "stop").empty()) << "paused, not stopped";

    at = tap("AlphabetSongButton");
    // A whole length counted from the resumption, so the remaining part has surely run out without
    // the test knowing exactly when.
    h_->wait(kSongLength);
    EXPECT_FALSE(field(kClass, "isSongOn").get<bool>()) << "the end of the song is noticed without a press";
    EXPECT_FALSE(active("SongCover"));
    EXPECT_EQ(shown("AlphabetSongButton", at).back().what, "ui/song-off");
    const auto changes = activeChanges("SongCover");
    EXPECT_FALSE(changes.back().second);
    EXPECT_LT(changes.back().first, at + kSongLength) << "a resumed song ends sooner than a whole one";
}

TEST_F(LetterReaderTest, HomeSilencesTheSong) {
    open();
    tap("AlphabetSongButton");
    h_->wait(2);
    tap("HomeButton");
    // The scene is looked at only after a further frame, which gives the change to the submenu its
    // chance to happen.
    h_->frames(1);
    EXPECT_EQ(names(kBank, "stop"), std::vector<std::string>{"AlphabetSong"});
    EXPECT_EQ(h_->engine().activeSceneName(), "Alphabet_SubMenu");
}

TEST_F(LetterReaderTest, OnTypingTheKeysSpeakAndTheStartTouchesNoButtonPicture) {
    // as the content build wrote it
    const std::string scene = readFile(fs::path(PIPIT_ASSETS_DIR) / "scenes" / "Alphabet.json");
    // The reader's own scene under another name: the layout is the same, so whatever differs below
    // comes from the scene's name.
    auto& h = harness({{"Typing", scene}});
    h.start("Typing");
    EXPECT_TRUE(shown("AlphabetSongButton").empty());
    EXPECT_TRUE(shown("ReadAlphabetButton").empty());
    EXPECT_TRUE(field(kClass, "songButtonImage").is_null());
    EXPECT_EQ(field(kClass, "counter"), 1);
    h.call(kClass, "ReadK", {});
    // Everything said since the scene opened is compared, so this also shows that no introduction
    // played. K stands at 0 because the test has let no time pass.
    EXPECT_TRUE(timeline(said(), {{0, "K"}}));
}

}  // namespace
}  // namespace pipit::testing
