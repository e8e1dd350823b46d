// The numbers quiz ("NumbersQuiz") on its real scene: its draws over many seeded questions, the
// timelines of a right and a wrong balloon, the praise after the 2nd, 5th and 8th right answer and
// voices that never repeat the last one.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "NumberScreenHarness.h"

namespace pipit::testing {
namespace {

constexpr const char* kScene = "NumbersQuiz";
constexpr const char* kQuiz = "NumbersQuiz1Mngr";
// Tests that tap first wait this long plus 0.1 s. The first question is said at 3 s, so it is
// already in the trace when the first tap comes.
constexpr double kIntro = 5;
// Seconds from a right tap to the second change of IntroCover. The new question is drawn and said
// well inside this time, at 2.8 s, so a test that waits it out plus 0.1 s finds the next question
// in place and can tap again.
constexpr double kRightCover = 5;
// The same span for a wrong tap. Tests put their next tap 1.6 s after a wrong one, just past this
// change.
constexpr double kWrongCover = 1.5;
// Balloons are numbered from 1 in the scene's object and field names, so balloon k floats with
// kFloating[k - 1].
constexpr const char* kFloating[] = {"FloatingBaloon1", "FloatingBaloon2", "FloatingBaloon3"};

std::string frameName(int k) { return "Frame" + std::to_string(k); }

// Fixture for the tests of the quiz scene. A test calls open() first, because the other helpers
// read the scene through h_. State comes from quiz(), and what happened when comes from the trace
// (said, clips, activeChanges). Most timelines count from the time tapBalloon() returns.
class NumbersQuizTest : public NumberScreenTest {
protected:
    // Starts the quiz scene with the given seed, which fixes its draws. The scenes argument pairs
    // a scene name with JSON text to use in its place, and by default nothing is replaced. Tests
    // that loop over seeds call this once per seed.
    platform::Harness& open(uint64_t seed = 1, const std::vector<std::pair<std::string, std::string>>& scenes = {}) {
        auto& h = harness(scenes, seed);
        h.start(kScene);
        return h;
    }
    // Returns the fields as they are now, by value. A result kept in a variable does not follow
    // later questions, so the tests call this again after a tap or a wait.
    nlohmann::json quiz() { return h_->inspect(kQuiz); }
    int answerBalloon() { return quiz()["letterOrderInOptions"].get<int>(); }
    std::string asked() { return quiz()["selectedLetter"]; }
    // Asks new questions until the answer sits on balloon k.
    void askWithTheAnswerOn(int k) {
        for (int tries = 0; answerBalloon() != k; ++tries) {
            ASSERT_LT(tries, 100) << "the answer never came on balloon " << k;
            h_->call(kQuiz, "PrepareNewQuestion", {});
        }
        // Puts game time between the last forced draw and the tap that follows, since the tests
        // pick out voices and clips by their time from the tap.
        h_->wait(0.1);
    }
    // Taps balloon k and returns when the tap was judged (its balloon's clip).
    double tapBalloon(int k) {
        h_->tap(frameName(k));
        return clips(frameName(k)).back().first;
    }
    // Gives 2 when the answer is on balloon 1, and otherwise 1. With the answer on 3, for example,
    // balloon 1 is tapped. Balloon 3 is never the choice.
    int wrongBalloon() { return answerBalloon() == 1 ? 2 : 1; }
    // Pairs of time and new active flag for IntroCover. The cutoff lies kTraceTime before the
    // given moment, so that a change made by the tap itself is kept even if its recorded time is
    // slightly earlier.
    std::vector<std::pair<double, bool>> coverChanges(double since) const {
        std::vector<std::pair<double, bool>> out;
        for (const auto& change : activeChanges("IntroCover"))
            if (change.first >= since - kTraceTime) out.push_back(change);
        return out;
    }
    // The numbers of a prefix the bank said (praises, encouragements), in order.
    std::vector<int> numbered(const std::string& prefix) const {
        std::vector<int> out;
        for (const auto& name : said())
            if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() && std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
                out.push_back(std::stoi(name.substr(prefix.size())));
        return out;
    }
};

// ---- The draws -----------------------------------------------------------------------------------

TEST_F(NumbersQuizTest, EveryQuestionAsksANewNumberOnOneOfThreeBalloonsThatShowThreeDifferentNumbers) {
    // Both sets gather over all 40 seeds of 25 questions, 1000 draws, so that the closing checks
    // can ask for every number and every balloon to have turned up.
    std::set<std::string> everAsked;
    std::set<int> answerPlaces;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        open(seed);
        std::string previous;
        for (int question = 0; question < 25; ++question) {
            // Question 0 is the one the scene drew when it started. The later ones are drawn by
            // calling the method directly, without taps or waiting for voices.
            if (question > 0) h_->call(kQuiz, "PrepareNewQuestion", {});
            const auto f = quiz();
            const std::string number = f["selectedLetter"];
            if (question == 0) {
                EXPECT_NE(number, "1") << "the first question never asks for 1";
            }
            // Only neighbours must differ, so a number may return later in the same run. For the
            // first question previous is still empty, and the check holds by itself.
            EXPECT_NE(number, previous) << "question " << question;
            // The index counts from 0 and the number from 1: asking for 7 means index 6.
            EXPECT_EQ(f["letterOrderInString"], std::stoi(number) - 1);
            EXPECT_EQ(h_->inspect("Text", "QuestionText")["text"], "Find the number " + number);
            std::set<std::string> options;
            for (int k = 1; k <= 3; ++k) {
                const std::string option = f["optionLetter" + std::to_string(k)];
                options.insert(option);
                EXPECT_EQ(picture("Option" + std::to_string(k) + "Image"), "balloons/" + option);
                // Compares two truths, so it fails both when the answer's balloon shows another
                // number and when a second balloon shows the answer too.
                EXPECT_EQ(option == number, k == f["letterOrderInOptions"].get<int>()) << "balloon " << k;
            }
            EXPECT_EQ(options.size(), 3u) << "three different numbers";
            answerPlaces.insert(f["letterOrderInOptions"].get<int>());
            everAsked.insert(number);
            previous = number;
        }
    }
    EXPECT_EQ(everAsked.size(), 10u);
    EXPECT_EQ(answerPlaces, (std::set<int>{1, 2, 3}));
}

// Edits a copy of the real scene in memory and starts from that, leaving the content on disk
// alone. Index 4 stands for the number 5, so 5 must not be the first question under any of the 40
// seeds.
TEST_F(NumbersQuizTest, AFirstIndexAuthoredInTheSceneIsNeverTheFirstQuestion) {
    std::ifstream in(fs::path(PIPIT_CONTENT_DIR) / "scenes" / (std::string(kScene) + ".json"));
    auto scene = nlohmann::json::parse(in);
    bool authored = false;
    for (auto& object : scene["objects"][0]["params"]["content"])
        if (object.value("name", "") == "Quiz") {
            object["components"][0]["letterOrderInString"] = 4;
            authored = true;
        }
    // Without this, a scene in which no object named Quiz was found would go through the loop
    // unedited, and the test would prove nothing.
    ASSERT_TRUE(authored);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        open(seed, {{kScene, scene.dump()}});
        EXPECT_NE(asked(), "5") << "seed " << seed;
    }
}

// Stopping at 3.1 s catches the first question just after it is said at 3. The lists are compared
// whole, so an extra voice, or a second clip on a balloon, fails as well.
TEST_F(NumbersQuizTest, TheBalloonsFloatFromTheStartAndTheFirstQuestionIsSaidAfterThreeSeconds) {
    open();
    h_->wait(3.1);
    EXPECT_EQ(said(), (std::vector<std::string>{"Quiz1Intro", "FindTheNumber" + asked()}));
    EXPECT_EQ(saidAt("FindTheNumber" + asked()), std::vector<double>{3});
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(clips(frameName(k)), (std::vector<std::pair<double, std::string>>{{0, kFloating[k - 1]}}));
    EXPECT_TRUE(loggedErrors().empty());
}

// ---- A right and a wrong balloon -----------------------------------------------------------------

class RightBalloon : public NumbersQuizTest, public ::testing::WithParamInterface<int> {};

// Follows one right answer from the tap to the cover's second change at 5 s: number and bounce at
// 0, rise and blink at 1.3, the count at 1.3 or 1.8, and the new question with its floating
// balloons at 2.8. It runs once for each balloon because the third has its own timing.
TEST_P(RightBalloon, BouncesSaysTheNumberRisesAwayAndBringsANewQuestion) {
    const int k = GetParam();
    open();
    h_->wait(kIntro + 0.1);
    askWithTheAnswerOn(k);
    const std::string number = asked();
    const double tapped = tapBalloon(k);
    // The count goes up 1.8 s after a tap on balloon 3 and 1.3 s after one on the others. The two
    // waits below look 0.05 s before and after that moment.
    const double congrats = k == 3 ? 1.8 : 1.3;
    EXPECT_EQ(clipsPlayed(tapped), std::vector<std::string>{frameName(k) + ":LetterSelectAnimation 2"});
    EXPECT_EQ(said(tapped), std::vector<std::string>{number});
    waitUntil(tapped + congrats - 0.05);
    EXPECT_EQ(quiz()["i"], 1);
    waitUntil(tapped + congrats + 0.05);
    EXPECT_EQ(quiz()["i"], 2) << "the right answer is counted";
    waitUntil(tapped + kRightCover + 0.1);

    // The last clip on the frame is already the floating that came with the new question, so the
    // rise is the one before it. It starts at 1.3 s on every balloon, also on the third, whose
    // count comes later.
    const auto risen = clips(frameName(k)).at(clips(frameName(k)).size() - 2);
    EXPECT_EQ(risen.second, "RisingBaloon");
    EXPECT_NEAR(risen.first, tapped + 1.3, kTraceTime);
    EXPECT_NEAR(saidAt("blink").back(), tapped + 1.3, kTraceTime);
    // The new question, 2.8 s after the tap, is said at once.
    const std::string next = asked();
    EXPECT_NE(next, number);
    EXPECT_NEAR(saidAt("FindTheNumber" + next).back(), tapped + 2.8, kTraceTime);
    // No praise stands in this list, as this is the first right answer and praise starts with the
    // second.
    EXPECT_EQ(said(tapped), (std::vector<std::string>{number, "blink", "FindTheNumber" + next}));
    for (int b = 1; b <= 3; ++b) {
        SCOPED_TRACE(b);
        const auto c = clips(frameName(b));
        EXPECT_NEAR(c.back().first, tapped + 2.8, kTraceTime);
        EXPECT_EQ(c.back().second, kFloating[b - 1]);
    }
    const auto start = quiz()["baloon" + std::to_string(k) + "position"];
    // Animated moves leave no transform events, so the rise does not show up here. What is
    // collected is the explicit move at 2.8 s, and there must be exactly one, to the stored start
    // position.
    std::vector<nlohmann::json> putBack;
    for (const auto& e : h_->events("transform"))
        if (e["obj"] == frameName(k) && std::abs(e["t"].get<double>() - (tapped + 2.8)) < kTraceTime) putBack.push_back(e["position"]);
    EXPECT_EQ(putBack, std::vector<nlohmann::json>{start}) << "the balloon is put back where it started";
    const auto cover = coverChanges(tapped);
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_NEAR(cover[0].first, tapped, kTraceTime);
    EXPECT_NEAR(cover[1].first, tapped + kRightCover, kTraceTime);
}

INSTANTIATE_TEST_SUITE_P(Balloons, RightBalloon, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Balloon" + std::to_string(info.param); });

// The wait ends 1.6 s after the tap, before the question is repeated at 2 s. That is why a single
// voice, the encouragement, is expected.
TEST_F(NumbersQuizTest, AWrongBalloonShakesAloneFloatsAgainHalfASecondLaterAndKeepsTheQuestion) {
    open();
    h_->wait(kIntro + 0.1);
    const std::string number = asked();
    const int k = wrongBalloon();
    const double tapped = tapBalloon(k);
    h_->wait(kWrongCover + 0.1);
    EXPECT_EQ(clipsPlayed(tapped), (std::vector<std::string>{frameName(k) + ":Baloon_WrongAnswer",
                                                             frameName(k) + ":" + kFloating[k - 1]}));
    EXPECT_NEAR(clips(frameName(k)).back().first, tapped + 0.5, kTraceTime);
    const auto spoken = said(tapped);
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].rfind("WrongAnswer", 0), 0u) << spoken[0];
    const auto cover = coverChanges(tapped);
    ASSERT_EQ(cover.size(), 2u);
    EXPECT_NEAR(cover[1].first, tapped + kWrongCover, kTraceTime);
    EXPECT_EQ(asked(), number) << "the question stays";
    // The counter that goes from 1 to 2 on the first right answer has not moved.
    EXPECT_EQ(quiz()["i"], 1);
}

// ---- Hearing the question again -------------------------------------------------------------------

// A child who cannot read the banner hears the question again: a tap on the banner or its speaker
// says it at once (with the frame's short cover), and a wrong balloon's encouragement is followed
// by the question 2 s after the tap, unless the child has asked for it or answered by then.
TEST_F(NumbersQuizTest, TheQuestionIsSaidAgainOnATapOfTheBannerOrItsSpeakerAndAfterAWrongBalloon) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;  // "wrong", "right" or an object's name, 1.6 s apart
        std::vector<double> questions;  // when the question is said, from the first tap
    };
    // Times count from the first tap. For two wrong balloons the second tap is at 1.6 s and its
    // repeat at 1.6 + 2 = 3.6; the repeat due at 2 s from the first tap is dropped. The banner
    // tapped at 1.6 s speaks at once and also cancels the one due at 2. A right answer cancels it
    // with nothing in its place.
    for (const Case& c : {Case{"the banner", {"QuestionBanner"}, {0}},
                          Case{"the speaker", {"RepeatButton"}, {0}},
                          Case{"a wrong balloon", {"wrong"}, {2}},
                          Case{"a wrong balloon, then the banner before the question comes again",
                               {"wrong", "QuestionBanner"}, {1.6}},
                          Case{"two wrong balloons", {"wrong", "wrong"}, {3.6}},
                          Case{"a wrong balloon, then the right one", {"wrong", "right"}, {}}}) {
        SCOPED_TRACE(c.name);
        open();
        h_->wait(kIntro + 0.1);
        const std::string question = "FindTheNumber" + asked();
        double first = -1, last = -1;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            // Measured from the first tap, not the previous one, so that small delays in tapping
            // do not add up.
            if (i > 0) waitUntil(first + 1.6 * static_cast<double>(i));
            const std::string& tap = c.taps[i];
            double at;
            if (tap == "wrong") at = tapBalloon(wrongBalloon());
            else if (tap == "right") at = tapBalloon(answerBalloon());
            else {
                h_->tap(tap);
                // Banner and speaker are not balloons, so there is no balloon clip to take the
                // time from; the tap event gives it.
                at = h_->events("tap").back()["t"].get<double>();
            }
            if (first < 0) first = at;
            last = at;
        }
        waitUntil(last + 2.7);  // before a new question would be said, 2.8 s after a right answer
        std::vector<double> questions;
        // The question was also said during the intro, at 3 s. Only what comes from the first tap
        // on is kept, shifted so that this tap is time 0.
        for (double t : saidAt(question))
            if (t >= first - kTraceTime) questions.push_back(t - first);
        // Fatal, because the loop below indexes the expected times by the position of the measured
        // ones.
        ASSERT_EQ(questions.size(), c.questions.size());
        for (size_t i = 0; i < questions.size(); ++i) EXPECT_NEAR(questions[i], c.questions[i], 0.05);  // a tap takes a few frames
        if (c.taps.back() == "QuestionBanner" || c.taps.back() == "RepeatButton") {
            // The frame's cover for a repeated question: up at the tap, down a second later.
            const auto cover = coverChanges(last);
            ASSERT_EQ(cover.size(), 2u);
            EXPECT_TRUE(cover[0].second);
            EXPECT_NEAR(cover[1].first - cover[0].first, 1, kTraceTime);
        }
    }
}

// ---- Praise and encouragement --------------------------------------------------------------------

TEST_F(NumbersQuizTest, PraiseComesAfterTheSecondFifthAndEighthRightAnswerWhateverTheWrongOnes) {
    open(3);
    h_->wait(kIntro + 0.1);
    std::vector<int> praisedAfter;
    for (int answer = 1; answer <= 9; ++answer) {
        if (answer % 2 == 0) {  // a wrong tap first, which counts for nothing
            tapBalloon(wrongBalloon());
            h_->wait(kWrongCover + 0.1);
        }
        // The numbered praises are counted before and after each right answer. A praise said at
        // any time within the 5.1 s wait is therefore credited to the answer that earned it.
        const size_t praisesBefore = numbered("RightAnswer").size();
        tapBalloon(answerBalloon());
        h_->wait(kRightCover + 0.1);
        if (numbered("RightAnswer").size() > praisesBefore) praisedAfter.push_back(answer);
    }
    EXPECT_EQ(praisedAfter, (std::vector<int>{2, 5, 8}));
}

TEST_F(NumbersQuizTest, NoPraiseAndNoEncouragementIsSaidTwiceInARow) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        open(seed);
        h_->wait(kIntro + 0.1);
        for (int i = 0; i < 12; ++i) {
            tapBalloon(wrongBalloon());
            h_->wait(kWrongCover + 0.1);
        }
        // Praise falls on every third right answer from the second on. Eighteen answers thus give
        // six, after 2, 5, 8, 11, 14 and 17, which is the count asserted below.
        for (int i = 0; i < 18; ++i) {
            tapBalloon(answerBalloon());
            h_->wait(kRightCover + 0.1);
        }
        const auto praises = numbered("RightAnswer"), encouragements = numbered("WrongAnswer");
        ASSERT_EQ(praises.size(), 6u);
        ASSERT_EQ(encouragements.size(), 12u);
        for (size_t i = 1; i < praises.size(); ++i) EXPECT_NE(praises[i], praises[i - 1]);
        for (size_t i = 1; i < encouragements.size(); ++i) EXPECT_NE(encouragements[i], encouragements[i - 1]);
        for (int n : praises) EXPECT_TRUE(n >= 1 && n <= 6) << n;
        for (int n : encouragements) EXPECT_TRUE(n >= 1 && n <= 4) << n;
        // Swapping between just two voices would also never repeat the last one, so at least three
        // of the four must have been heard.
        EXPECT_GT(std::set<int>(encouragements.begin(), encouragements.end()).size(), 2u);
    }
}

}  // namespace
}  // namespace pipit::testing
