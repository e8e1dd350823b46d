// SPDX-License-Identifier: GPL-3.0-or-later
// The letter picture cards of "AlphabetFlashcards" (one picture) and "AlphabetPictures" (three):
// their opening and change timelines, wrap-around, the repeat of the card on show, the picture
// always being the object named, auto-play, and ChangeLetter during it.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "../shell/ActivityScreenHarness.h"

namespace pipit::testing {
namespace {

constexpr const char* kClass = "LetterSelect2";

// A card's picture carries the name of the sound that names its object: "describerA0" is drawn by
// "cards/alphabet/describerA0". This is what lets the tests compare picture and speech.
std::string card(const std::string& sound) { return "cards/alphabet/" + sound; }

class LetterSelect2Test : public ActivityScreenTest {
protected:
    // The seed settles which object a one-picture card draws, so a run can be repeated. The tests
    // of that screen read the object back instead of expecting a fixed one.
    platform::Harness& open(const std::string& scene, uint64_t seed = 1) {
        auto& h = harness({}, seed);
        h.start(scene);
        return h;
    }
    int letterOrder() { return field(kClass, "letterOrder").get<int>(); }
    // Name of the object on the nth picture, with n from 1 to 3. The objects themselves are
    // numbered from 0.
    std::string description(int n) { return field(kClass, "selectedDescription" + std::to_string(n)).get<std::string>(); }
    double tapped() const { return h_->events("tap").back()["t"].get<double>(); }
};

TEST_F(LetterSelect2Test, TheOnePictureCardOpensHiddenThenSaysTheLetterAtFourAndItsObjectAtFiveAndAHalf) {
    auto& h = open("AlphabetFlashcards");
    const std::string object = description(1);
    // The first ten characters are "describer" and the letter. Only the number after them depends
    // on the draw, so it is left out of the check.
    ASSERT_EQ(object.substr(0, 10), "describerA");
    EXPECT_TRUE(timeline(shown("LetterImage"), {{0, "letters/A"}}));
    EXPECT_TRUE(timeline(shown("DescriberImage1"), {{0, card(object)}}));
    EXPECT_EQ(h.objectState("LetterImage")["scale"], (nlohmann::json{0, 0, 0})) << "hidden for the first 1.5 s";
    h.wait(6.6);
    EXPECT_EQ(h.objectState("DescriberImage1")["scale"], (nlohmann::json{1, 1, 1}));
    EXPECT_TRUE(timeline(said(), {{0, "AlphabetFlashcardsIntro"}, {4, "A"}, {5.5, object}}));
    // Each picture bounces at the moment its own sound starts, so these times repeat those of the
    // letter and the object above.
    EXPECT_TRUE(timeline(played(), {{4, "LetterImage:LetterSelectAnimation 2"},
                                    {5.5, "DescriberImage1:LetterSelectAnimation 2"}}));
    EXPECT_FALSE(active("IntroCover"));
}

TEST_F(LetterSelect2Test, TheThreePictureCardSaysTheLetterAtThreeAndAHalfAndItsObjectsOneAndAHalfApart) {
    auto& h = open("AlphabetPictures");
    // Picture n takes object n - 1, so DescriberImage1 shows describerA0 and DescriberImage3 shows
    // describerA2.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(timeline(shown("DescriberImage" + std::to_string(n)), {{0, card("describerA" + std::to_string(n - 1))}}));
    h.wait(9.1);
    EXPECT_TRUE(timeline(said(), {{0, "AlphabetPicturesIntro"}, {3.5, "A"}, {5, "describerA0"}, {6.5, "describerA1"},
                                  {8, "describerA2"}}));
    EXPECT_EQ(h.objectState("LetterImage")["scale"], (nlohmann::json{1, 1, 1})) << "only the one-picture card hides";
}

TEST_F(LetterSelect2Test, NextFromZShowsAAndPreviousFromAShowsZ) {
    open("AlphabetPictures");
    h_->wait(9.1);
    h_->tap("KeyZ");
    // A change on this screen keeps the cover up for 6 s, and the next button can be reached only
    // once it is down.
    h_->wait(6.1);
    ASSERT_EQ(letterOrder(), 25);
    h_->tap("NextButton");
    double at = tapped();
    EXPECT_EQ(letterOrder(), 0);
    EXPECT_TRUE(timeline(shown("LetterImage", at), {{0, "letters/A"}}, at));
    h_->wait(6.1);
    // After a change the letter comes at 0.5 s and the objects follow 1.5 s apart, at 2, 3.5 and 5
    // s, all while the cover is still up.
    EXPECT_TRUE(timeline(said("AlphabetAudioManager", at),
                         {{0.5, "A"}, {2, "describerA0"}, {3.5, "describerA1"}, {5, "describerA2"}}, at));
    h_->tap("PreviousButton");
    at = tapped();
    EXPECT_EQ(letterOrder(), 25);
    EXPECT_TRUE(timeline(shown("DescriberImage3", at), {{0, card("describerZ2")}}, at));
    h_->wait(6.1);
    const auto cover = activeChanges("IntroCover");
    // The cover is up when the scene opens, so the introduction adds only its lowering. The
    // changes to Z, A and Z again add a raising and a lowering each, which makes 7 entries.
    ASSERT_EQ(cover.size(), 1u + 2 * 3) << "the introduction's, then each change holds the cover for 6 s";
    EXPECT_NEAR(cover.back().first - cover[cover.size() - 2].first, 6, 0.0015);
}

TEST_F(LetterSelect2Test, ThePictureShownIsAlwaysTheObjectNamedAndAShownLetterRepeatsTheSameObject) {
    open("AlphabetFlashcards", 7);
    h_->wait(6.6);
    std::set<std::string> variantsOfB;
    // Each round goes to B and back to A, so B's object is drawn eight times in all. That gives
    // the set below the chance to collect more than one of them.
    for (int round = 0; round < 8; ++round) {
        for (const char* button : {"NextButton", "PreviousButton"}) {
            h_->tap(button);
            const double at = tapped();
            // The one-picture card holds its cover for 3 s and names its object at 2 s, so by now
            // the card has been read and the next button is free.
            h_->wait(3.1);
            const auto picture = shown("DescriberImage1", at);
            const auto names = said("AlphabetAudioManager", at);
            ASSERT_EQ(picture.size(), 1u);
            ASSERT_EQ(names.size(), 2u);
            EXPECT_EQ(picture[0].what, card(names[1].what)) << "the picture is the object that is named";
            // Next leads to index 1, which is B, and Previous back to 0, which is A. The object
            // has to belong to the letter on show, whatever its number.
            EXPECT_EQ(names[1].what.substr(0, 10), std::string("describer") + (letterOrder() == 1 ? "B" : "A"));
            if (letterOrder() == 1) variantsOfB.insert(names[1].what);
        }
    }
    EXPECT_GT(variantsOfB.size(), 1u) << "showing B again may show another of its objects";

    // Tapping the letter on show says its card again without drawing another object.
    const std::string object = description(1);
    // The last round ended with Previous, so A is the letter on show and this tap is a repeat, not
    // a change.
    h_->tap("KeyA");
    const double at = tapped();
    h_->wait(3.1);
    EXPECT_TRUE(shown("DescriberImage1", at).empty());
    EXPECT_TRUE(timeline(said("AlphabetAudioManager", at), {{0.5, "A"}, {2, object}}, at));
    EXPECT_FALSE(active("IntroCover"));
    const auto cover = activeChanges("IntroCover");
    EXPECT_NEAR(cover[cover.size() - 2].first, at, 0.0015) << "the repeat raises the cover";
    EXPECT_NEAR(cover.back().first, at + 3, 0.0015);
}

TEST_F(LetterSelect2Test, EveryLetterKeyShowsItsLetterWithThePicturesOfItsOwnObjects) {
    open("AlphabetPictures");
    h_->wait(9.1);
    // Starts at B because the screen opens on A. Every tap here is then a change that sets new
    // pictures, whereas a repeat of the letter on show need not set any.
    for (char letter = 'B'; letter <= 'Z'; ++letter) {
        const std::string L(1, letter);
        SCOPED_TRACE(L);
        h_->tap("Key" + L);
        const double at = tapped();
        EXPECT_TRUE(timeline(shown("LetterImage", at), {{0, "letters/" + L}}, at));
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(timeline(shown("DescriberImage" + std::to_string(n), at),
                                 {{0, card("describer" + L + std::to_string(n - 1))}}, at));
        h_->wait(6.1);
        EXPECT_TRUE(timeline(said("AlphabetAudioManager", at), {{0.5, L}, {2, "describer" + L + "0"},
                                                                {3.5, "describer" + L + "1"}, {5, "describer" + L + "2"}},
                             at));
    }
}

TEST_F(LetterSelect2Test, AutoPlayShowsACardEverySevenAndAHalfSecondsWithoutACover) {
    open("AlphabetPictures");
    h_->wait(9.1);
    h_->tap("KeyC");
    h_->wait(6.1);
    const size_t covers = activeChanges("IntroCover").size();
    h_->tap("AutoPlayButton");
    const double t0 = tapped();
    // D is shown at 0.5 and E 7.5 s later, at 8. E would be said only at 8.5, so the speech
    // expected below ends with D's last object.
    h_->wait(8.2);
    EXPECT_TRUE(timeline(shown("LetterImage", t0), {{0.5, "letters/D"}, {8, "letters/E"}}, t0));
    EXPECT_TRUE(timeline(said("AlphabetAudioManager", t0), {{1, "D"}, {2.5, "describerD0"}, {4, "describerD1"},
                                                            {5.5, "describerD2"}}, t0));
    EXPECT_EQ(activeChanges("IntroCover").size(), covers);
    EXPECT_TRUE(active("StopAutoPlayButton"));
}

TEST_F(LetterSelect2Test, ChangeLetterDuringAutoPlayStopsItAndTheCardsPendingSpeech) {
    struct Case {
        const char* text;
        int index;
        // Also tells whether the cover is expected: an empty list stands for a text that stops
        // auto-play and changes nothing else.
        std::vector<Timed> afterwards;  // said after the change
    };
    // The texts arrive while D, index 3, is on show. "Next" moves on to E, "D" reads the same card
    // again from its letter, and the small "d" leaves D where it is and says nothing.
    for (const Case& c : {Case{"Next", 4, {{0.5, "E"}, {2, "describerE0"}, {3.5, "describerE1"}, {5, "describerE2"}}},
                          Case{"D", 3, {{0.5, "D"}, {2, "describerD0"}, {3.5, "describerD1"}, {5, "describerD2"}}},
                          Case{"d", 3, {}}}) {
        SCOPED_TRACE(c.text);
        open("AlphabetPictures");
        h_->wait(9.1);
        h_->tap("KeyC");
        h_->wait(6.1);
        h_->call(kClass, "AutoPlay", {});
        h_->wait(1.7);  // D shown at 0.5, said at 1; its objects are pending
        const size_t covers = activeChanges("IntroCover").size();
        const double at = now();
        h_->call(kClass, "ChangeLetter", std::string(c.text));
        // Runs to about 9.7 s on auto-play's clock, past its next step at 8 s, so a step that
        // still came would change the index and the speech.
        h_->wait(8);
        EXPECT_FALSE(field(kClass, "auto").get<bool>());
        EXPECT_EQ(letterOrder(), c.index);
        EXPECT_TRUE(timeline(said("AlphabetAudioManager", at), c.afterwards, at));
        EXPECT_EQ(activeChanges("IntroCover").size(), covers + (c.afterwards.empty() ? 0 : 2));
    }
}

// A key pressed during auto-play (bound straight to its letter, so auto-play goes on) while the card
// shown is still being read: the new card is read once, and nothing more of the old one is said.
TEST_F(LetterSelect2Test, AKeyPressedWhileACardIsReadDropsWhatWasStillToBeSaid) {
    struct Case {
        const char* key;
        double after;                // the press, this long after auto-play showed D
        std::vector<Timed> spoken;   // from the press on, until the next auto-play step
    };
    const std::vector<Timed> readM{{0.5, "M"}, {2, "describerM0"}, {3.5, "describerM1"}, {5, "describerM2"}};
    const std::vector<Timed> readD{{0.5, "D"}, {2, "describerD0"}, {3.5, "describerD1"}, {5, "describerD2"}};
    // D's card is said at 0.5, 2, 3.5 and 5 s after it is shown. The presses fall before the
    // letter at 0.2, between the first and second object at 2.3, and between the letter and the
    // first object at 1.2.
    for (const Case& c : {Case{"KeyM", 0.2, readM},    // before D is said
                          Case{"KeyM", 2.3, readM},    // between D's objects
                          Case{"KeyD", 1.2, readD}}) { // the card on show, said again from its start
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.after));
        open("AlphabetPictures");
        h_->wait(9.1);
        h_->tap("KeyC");
        h_->wait(6.1);
        h_->tap("AutoPlayButton");
        h_->wait(0.5 + c.after);  // D is shown 0.5 s after the press
        h_->tap(c.key);
        const double at = tapped();
        // Covers the new card's last object at 5 s and ends before auto-play speaks again. The
        // latest press comes at 2.8 s, so this ends at 8.3; the next card is shown at 8 but not
        // said until 8.5.
        h_->wait(5.5);
        EXPECT_TRUE(field(kClass, "auto").get<bool>());
        EXPECT_TRUE(timeline(said("AlphabetAudioManager", at), c.spoken, at));
    }
}

TEST_F(LetterSelect2Test, InAnotherSceneOnlyTheLetterShowsAndNothingIsSaid) {
    // as the content build wrote it
    const std::string scene = readFile(fs::path(PIPIT_ASSETS_DIR) / "scenes" / "AlphabetPictures.json");
    // The same scene content under a name of its own, so that only the scene's name can make the
    // difference.
    auto& h = harness({{"Cards", scene}});
    h.start("Cards");
    // On "AlphabetPictures" the opening card is read to its end by 8 s, so anything that were to
    // be said here would have come by now.
    h.wait(10);
    EXPECT_TRUE(timeline(shown("LetterImage"), {{0, "letters/A"}}));
    EXPECT_TRUE(shown("DescriberImage1").empty());
    h.tap("KeyB");  // no introduction: the scene's cover stays as authored, so the key is out of reach
    EXPECT_EQ(h.events("tap").back()["hit"], "IntroCover");
    const double at = now();
    // Called on the component itself because the cover keeps the key from being tapped.
    h.call(kClass, "SelectLetterB", {});
    h.wait(6);
    EXPECT_TRUE(timeline(shown("LetterImage"), {{0, "letters/A"}, {at, "letters/B"}}));
    // Takes in the whole run, the opening A as well as B, whose last object would have been due 5
    // s after the change.
    EXPECT_TRUE(said().empty());
}

}  // namespace
}  // namespace pipit::testing
