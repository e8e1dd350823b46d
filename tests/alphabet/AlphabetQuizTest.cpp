// The alphabet quiz of "AlphabetQuiz": its draws over many seeded questions, the first question's
// later reading, and the timelines of a right and a wrong answer, with praise and encouragement
// never the same twice in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "../shell/ActivityScreenHarness.h"
#include "platform/ui/UiSystem.h"

namespace pipit::testing {
namespace {

// Plays the quiz scene with a fixed seed and simulated time, then compares what was shown, said
// and played with the expected moments. The fixture reads the quiz's live state, so tests find the
// right option from the letters instead of assuming it. That state changes when a new question is
// drawn, so a test that needs the old question keeps a copy first. Tests that answer wait 9.1 s
// after opening, because a cover takes the taps for the first 9 s.
constexpr const char* kClass = "AlphabetQuiz1Mngr";
constexpr const char* kBank = "AlphabetAudioManager";

class AlphabetQuizTest : public ActivityScreenTest {
protected:
    // Call this before the other helpers, which work on the harness it makes. The same seed gives
    // the same draws.
    platform::Harness& open(uint64_t seed = 1) {
        auto& h = harness({}, seed);
        h.start("AlphabetQuiz");
        return h;
    }
    nlohmann::json quiz() { return h_->inspect(kClass); }
    // The option (1 to 3) that holds the answer, found from the letters on show.
    int answer() {
        // One snapshot serves all three comparisons. The result is 0 when no option has the
        // letter.
        const auto q = quiz();
        for (int n = 1; n <= 3; ++n)
            if (q["optionLetter" + std::to_string(n)] == q["selectedLetter"]) return n;
        return 0;
    }
    // Option 2 when the answer is 1, otherwise option 1. It stays the same for the whole question,
    // so two wrong taps in a row hit the same option.
    int wrongOption() { return answer() == 1 ? 2 : 1; }
    // Letter B with variant 2 gives "describerB2", the name shared by the option's picture and its
    // spoken clip.
    std::string optionName(const nlohmann::json& q, int n) {
        return "describer" + q["optionLetter" + std::to_string(n)].get<std::string>() +
               std::to_string(q["objectSelector" + std::to_string(n)].get<int>());
    }
    double tap(const std::string& object) {
        h_->tap(object);
        // Fails if something else, such as the cover, takes the tap. Tests that expect the cover
        // to take it call the harness directly.
        EXPECT_EQ(h_->events("tap").back()["button"], object);
        // The time comes from the event itself, so timelines start at the moment the tap counted.
        return h_->events("tap").back()["t"].get<double>();
    }
};

TEST_F(AlphabetQuizTest, EveryQuestionIsFiveLettersFromTheLastWithThreeDifferentOptionsAndTheAnswerWhereItSays) {
    // Five seeds of 60 questions each make 300 draws.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        open(seed);
        // Starting at 0 puts the first question under the distance rule too: it must be F (index
        // 5) or later.
        int previous = 0;  // the authored letterOrderInString
        std::set<int> answerOptions;
        for (int question = 0; question < 60; ++question) {
            if (question > 0) {
                // Moves the clock on, so events of this question do not share a time with those of
                // the last one.
                h_->wait(0.05);
                h_->call(kClass, "PrepareNewQuestion", {});
            }
            const double at = now();
            const auto q = quiz();
            const int asked = q["letterOrderInString"];
            // At least five letters apart: after K (index 10) come A to F or P to Z.
            EXPECT_GT(std::abs(asked - previous), 4) << "question " << question;
            const std::string letter = q["selectedLetter"];
            EXPECT_EQ(letter, std::string(1, static_cast<char>('A' + asked)));
            std::set<std::string> optionLetters;
            for (int n = 1; n <= 3; ++n) optionLetters.insert(q["optionLetter" + std::to_string(n)].get<std::string>());
            EXPECT_EQ(optionLetters.size(), 3u) << "three different letters";
            const int c = q["letterOrderInOptions"];
            answerOptions.insert(c);
            EXPECT_EQ(q["optionLetter" + std::to_string(c)], letter) << "the answer at its option";
            // answer() returns the first match; as the three letters differ, that match is the
            // only one.
            EXPECT_EQ(answer(), c) << "and only there";
            EXPECT_TRUE(timeline(shown("SelectedLetterImage", at), {{0, "letters/" + letter}}, at));
            for (int n = 1; n <= 3; ++n) {
                const std::string number = std::to_string(n);
                EXPECT_TRUE(timeline(shown("OptionPicture" + number, at), {{0, "cards/alphabet/" + optionName(q, n)}}, at))
                    << "the picture is of the option's own letter and variant";
                // The marks already have their pictures while hidden, so a tap only has to show
                // them.
                EXPECT_TRUE(timeline(shown("Result" + number, at), {{0, n == c ? "ui/right" : "ui/wrong"}}, at));
                EXPECT_FALSE(active("Result" + number)) << "marks wait for a tap";
            }
            previous = asked;
        }
        // Checked for each seed by itself, over its 60 questions.
        EXPECT_EQ(answerOptions, (std::set<int>{1, 2, 3})) << "the answer sits on every option in turn";
    }
}

TEST_F(AlphabetQuizTest, LabelsShowTheAskedLetterAndEachOptionsLetter) {
    open();
    const auto q = quiz();
    std::map<std::string, std::string> labels;
    // A later event replaces an earlier one, so the map ends with the text each label shows now.
    for (const auto& e : h_->events("text")) labels[e["obj"].get<std::string>()] = e["value"].get<std::string>();
    EXPECT_EQ(labels["ShowLetterDescription"], q["selectedLetter"]);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(labels["OptionLetter" + std::to_string(n)], q["optionLetter" + std::to_string(n)]);
}

TEST_F(AlphabetQuizTest, TheFirstQuestionIsReadAroundTheIntroductionAndTheChildAnswersFromNineSeconds) {
    open();
    const auto q = quiz();
    // Tapped before any wait, on purpose, while the cover is still up.
    h_->tap("Option1");
    EXPECT_EQ(h_->events("tap").back()["hit"], "IntroCover") << "covered during the introduction";
    const double tapped = h_->events("tap").back()["t"].get<double>();
    h_->wait(9.1);
    // After the introduction, the letter at 3.5 s and the options follow 1.5 s apart. The cover is
    // gone by 9.1 s, after the last option at 8 s.
    EXPECT_TRUE(timeline(said(), {{0, "AlphabetQuizIntro"}, {3.5, q["selectedLetter"]}, {5, optionName(q, 1)},
                                  {6.5, optionName(q, 2)}, {8, optionName(q, 3)}}));
    // The cover's bird bounces at the tap, to show it was felt; the option does not.
    EXPECT_TRUE(timeline(played(), {{tapped, "WaitingSign:LetterSelectAnimation 2"},
                                    {3.5, "SelectedLetterImage:LetterSelectAnimation 2"}, {5, "Option1:LetterSelectAnimation 2"},
                                    {6.5, "Option2:LetterSelectAnimation 2"}, {8, "Option3:LetterSelectAnimation 2"}}));
    EXPECT_TRUE(field("UIManager_v2", "initiationComplete").get<bool>());
    EXPECT_FALSE(active("IntroCover"));
}

TEST_F(AlphabetQuizTest, ARightAnswerMarksPraisesAndBringsTheNextQuestionReadSoonerUnderTheCover) {
    open();
    h_->wait(9.1);
    const auto q = quiz();
    const int right = answer();
    const std::string option = "Option" + std::to_string(right);
    const double t0 = tap(option);
    EXPECT_TRUE(active("IntroCover"));
    EXPECT_TRUE(active("Result" + std::to_string(right)));
    // Just past the last expected event, the third option at 9 s after the tap.
    h_->wait(9.2);
    // The new question is in place by now, so this snapshot gives the names expected from 4.5 s
    // on.
    const auto next = quiz();
    EXPECT_NE(next["selectedLetter"], q["selectedLetter"]);
    const auto spoken = said(kBank, t0);
    ASSERT_EQ(spoken.size(), 6u);
    // "RightAnswer" is 11 characters long; what follows it tells the praise lines apart. The line
    // is drawn at random, so the timeline below takes the one actually spoken.
    EXPECT_EQ(spoken[1].what.substr(0, 11), "RightAnswer");
    EXPECT_TRUE(timeline(spoken, {{0, optionName(q, right)}, {1.5, spoken[1].what}, {4.5, next["selectedLetter"]},
                                  {6, optionName(next, 1)}, {7.5, optionName(next, 2)}, {9, optionName(next, 3)}}, t0));
    const auto marks = activeChanges("Result" + std::to_string(right));
    EXPECT_NEAR(marks.back().first, t0 + 4, 0.0015) << "the marks go with the question";
    EXPECT_FALSE(marks.back().second);
    const auto cover = activeChanges("IntroCover");
    // Here the cover lifts with the last option, not after it as in the introduction.
    EXPECT_NEAR(cover.back().first, t0 + 9, 0.0015) << "the cover lifts as the last option is named";
    EXPECT_FALSE(cover.back().second);
}

TEST_F(AlphabetQuizTest, AWrongAnswerMarksEncouragesAndATapAgainBouncesTheMarkWithNewEncouragement) {
    open();
    h_->wait(9.1);
    const auto q = quiz();
    const std::string mark = "Result" + std::to_string(wrongOption());
    const double t0 = tap("Option" + std::to_string(wrongOption()));
    EXPECT_TRUE(active(mark));
    // Even the right option cannot be tapped while the encouragement is covered.
    h_->tap("Option" + std::to_string(answer()));
    EXPECT_EQ(h_->events("tap").back()["hit"], "IntroCover");
    h_->wait(1.6);
    EXPECT_FALSE(active("IntroCover")) << "free again after 1.5 s";
    EXPECT_EQ(quiz()["selectedLetter"], q["selectedLetter"]) << "the question stays";
    const double t1 = tap("Option" + std::to_string(wrongOption()));
    const auto spoken = said(kBank, t0);
    // Two lines and no letter: the second tap comes before the 2 s at which the first one would
    // have had the letter repeated.
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0].what.substr(0, 11), "WrongAnswer");
    EXPECT_NE(spoken[0].what, spoken[1].what);
    EXPECT_NEAR(spoken[0].t, t0, 0.0015);
    EXPECT_TRUE(timeline(played(t1), {{0, mark + ":LetterSelectAnimation 2"}}, t1)) << "the mark shown already bounces";
}

// After a wrong answer's encouragement the letter asked is said again, 2 s after the tap, unless the
// child has tapped the letter to hear it or answered by then.
TEST_F(AlphabetQuizTest, AWrongAnswerIsFollowedByTheLetterAskedOnceUnlessTheChildHasHeardItOrAnswered) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;  // "wrong", "right" or an object's name, 1.6 s apart
        std::vector<double> letters;    // when the letter is said, from the first tap
    };
    // The letter is due 2 s after the latest wrong tap, so a second one at 1.6 s moves it to 3.6
    // s. In the third case the 1.6 s is the child's own tap on the letter, with no repeat at 2 s.
    // A right answer cancels it.
    for (const Case& c : {Case{"a wrong option", {"wrong"}, {2}},
                          Case{"two wrong options", {"wrong", "wrong"}, {3.6}},
                          Case{"a wrong option, then the letter", {"wrong", "LetterCard"}, {1.6}},
                          Case{"a wrong option, then the right one", {"wrong", "right"}, {}}}) {
        SCOPED_TRACE(c.name);
        open();
        h_->wait(9.1);
        // Kept from before the taps, since a right answer replaces the question.
        const std::string letter = quiz()["selectedLetter"];
        double first = -1, last = -1;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            // Waits until a time counted from the first tap, so the frames a tap takes do not add
            // up over the taps.
            if (i > 0) h_->wait(first + 1.6 * static_cast<double>(i) - now());
            const std::string& what = c.taps[i];
            last = tap(what == "wrong" ? "Option" + std::to_string(wrongOption())
                       : what == "right" ? "Option" + std::to_string(answer()) : what);
            if (first < 0) first = last;
        }
        // Long enough for the letter due at 2 s, and short of the next question's reading at 4.5
        // s.
        h_->wait(last + 2.7 - now());  // a right answer's next question is read 4.5 s after it
        std::vector<double> letters;
        for (const auto& e : said(kBank, first))
            if (e.what == letter) letters.push_back(e.t - first);
        ASSERT_EQ(letters.size(), c.letters.size());
        for (size_t i = 0; i < letters.size(); ++i) EXPECT_NEAR(letters[i], c.letters[i], 0.05);  // a tap takes a few frames
    }
}

// The right or wrong mark of a tapped option sits beside its picture, inside its card, with the
// option's letter beside it: on a 16:9 screen and on a 20:9 phone, it covers no part of the picture.
TEST_F(AlphabetQuizTest, AnOptionsMarkAndLetterSitBesideItsPictureInsideItsCard) {
    // Strict comparisons, so rectangles that only touch do not overlap: one from 0 to 10 and one
    // starting at 10 are apart.
    auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // Edges count as inside, so a mark may lie flush with its card's border.
    auto inside = [](const platform::Rect& in, const platform::Rect& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width && in.y + in.height <= out.y + out.height;
    };
    for (const auto& [w, hgt] : std::vector<std::pair<int, int>>{{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        Options o;
        o.width = w;
        o.height = hgt;
        auto& h = harnessWith(o);
        h.start("AlphabetQuiz");
        h.wait(9.1);
        for (int n = 1; n <= 3; ++n) {
            // The right option is left alone, as tapping it would bring the next question and hide
            // the marks. Tapping both wrong ones leaves two marks on show.
            if (n == answer()) continue;
            tap("Option" + std::to_string(n));
            // Lets the 1.5 s cover lift before the next tap.
            h.wait(1.6);
        }
        for (int n = 1; n <= 3; ++n) {
            const std::string k = std::to_string(n);
            if (n == answer()) continue;
            ASSERT_TRUE(active("Result" + k));
            // Measured on screen after layout, so the rectangles can be compared across different
            // parents. The object must exist, as the result of find() is used unchecked.
            const auto rect = [&](const std::string& name) { return h.ui().screenRectOf(*h.engine().find(name)); };
            const auto mark = rect("Result" + k), picture = rect("OptionPicture" + k), card = rect("Option" + k),
                       letter = rect("OptionLetter" + k);
            EXPECT_FALSE(overlap(mark, picture)) << "the mark of option " << k << " covers its picture";
            EXPECT_FALSE(overlap(letter, picture)) << k;
            EXPECT_FALSE(overlap(letter, mark)) << k;
            EXPECT_TRUE(inside(mark, card)) << k;
            EXPECT_TRUE(inside(letter, card)) << k;
        }
    }
}

TEST_F(AlphabetQuizTest, PraiseAndEncouragementAreNeverTheSameTwiceInARow) {
    open(11);
    h_->wait(9.1);
    std::vector<std::string> praise, encouragement;
    for (int question = 0; question < 25; ++question) {
        // Two wrong taps and one right one in each of 25 questions give the 50 and 25 lines
        // counted below.
        for (int wrong = 0; wrong < 2; ++wrong) {
            tap("Option" + std::to_string(wrongOption()));
            h_->wait(1.6);
        }
        tap("Option" + std::to_string(answer()));
        // Waits for the next question's cover to lift, 9 s after the right answer.
        h_->wait(9.1);
    }
    // Goes over all that was said since the scene opened; rfind at position 0 tests whether the
    // name starts with the prefix.
    for (const auto& e : said())
        if (e.what.rfind("RightAnswer", 0) == 0) praise.push_back(e.what);
        else if (e.what.rfind("WrongAnswer", 0) == 0) encouragement.push_back(e.what);
    ASSERT_EQ(praise.size(), 25u);
    ASSERT_EQ(encouragement.size(), 50u);
    for (size_t i = 1; i < praise.size(); ++i) EXPECT_NE(praise[i], praise[i - 1]) << i;
    // Neighbours are compared across questions too, so the last encouragement of one question must
    // differ from the first of the next.
    for (size_t i = 1; i < encouragement.size(); ++i) EXPECT_NE(encouragement[i], encouragement[i - 1]) << i;
    EXPECT_EQ(std::set<std::string>(praise.begin(), praise.end()).size(), 6u) << "all six praise lines come up";
    EXPECT_EQ(std::set<std::string>(encouragement.begin(), encouragement.end()).size(), 4u);
}

}  // namespace
}  // namespace pipit::testing
