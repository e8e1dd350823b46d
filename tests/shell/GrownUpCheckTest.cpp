// The grown-up check and the privacy page on the real menu scenes: the welcome panel's privacy
// button asks first, only a right answer shows our own policy (nothing is opened outside the
// app), a wrong answer or the close button ends the showing, and every showing asks anew.
#include <algorithm>
#include <set>
#include <string>

#include "../rating/GrownUpCheckKeys.h"
#include "MenuHarness.h"
#include "platform/ui/Image.h"
#include "rating/ParentalGate.h"

namespace pipit::testing {
namespace {

class GrownUpCheckTest : public MenuTest {
protected:
    // Gives the asked number as a string of digits, the form that typeNumber and the one-digit
    // TypeDigit calls need. Tests that want its value or its words pass it through std::stoi
    // first.
    std::string expected(MenuHarness& h) { return askedNumber(*h); }
};

enum class Reply { Right, Wrong, Close };

struct PolicyCase {
    const char* name;
    Reply reply;
    bool policyShown;
};

// GoogleTest finds this overload through the struct's namespace and prints the case name in
// failure messages. Without it the parameter would appear as raw bytes.
void PrintTo(const PolicyCase& c, std::ostream* out) { *out << c.name; }

class GrownUpCheckReplies : public GrownUpCheckTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(GrownUpCheckReplies, ThePrivacyButtonShowsOurOwnPolicyOnlyAfterARightAnswer) {
    const PolicyCase& c = GetParam();
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    EXPECT_TRUE(h.isActive("GatePanel"));
    EXPECT_FALSE(h.isActive("PrivacyPage")) << "nothing before the answer";
    // Has to be read while the question is up, because the replies below close the panel.
    const std::string right = expected(h);
    // Ties the question on screen to the number the test will type: for 347 the text must be "Type
    // the number three hundred and forty-seven."
    EXPECT_EQ(h->inspect("Text", "GateQuestion")["text"],
              "Type the number " + ParentalGate::numberWords(std::stoi(right)) + ".");

    // Exactly one of these three branches runs per case, and each must leave the gate closed. Only
    // the policy page differs afterwards.
    if (c.reply == Reply::Right) typeNumber(*h, right);
    if (c.reply == Reply::Wrong) typeNumber(*h, wrongNumber(right));
    if (c.reply == Reply::Close) h->tap("GateCloseButton");
    EXPECT_FALSE(h.isActive("GatePanel")) << "one try per showing";
    EXPECT_EQ(h.isActive("PrivacyPage"), c.policyShown);
    EXPECT_TRUE(h->events("url").empty()) << "no address is ever opened for the policy";
    EXPECT_TRUE(h.isActive("WelcomeParentsPanel")) << "the parent may still read on";
    EXPECT_FALSE(h->prefs().hasKey("WelcomeParents")) << "reading the policy is not starting";
    // The remaining steps need an open page, which only the right answer gives.
    if (!c.policyShown) return;
    h->tap("PrivacyCloseButton");
    EXPECT_FALSE(h.isActive("PrivacyPage"));
}

// The generator returns each case's name as the test name suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, GrownUpCheckReplies,
                         ::testing::Values(PolicyCase{"ARightAnswerShowsThePolicy", Reply::Right, true},
                                           PolicyCase{"AWrongAnswerClosesTheCheck", Reply::Wrong, false},
                                           PolicyCase{"ClosingAsksNothingMore", Reply::Close, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrownUpCheckTest, EveryShowingAsksANewThreeDigitNumberInWords) {
    MenuHarness h(prefsFile_);
    h->start("Food_SubMenu");  // every menu has the check and the page
    std::set<std::string> asked;
    // Each pass closes the gate at its end, so the next tap on the privacy button starts a fresh
    // showing.
    for (int showing = 0; showing < 12; ++showing) {
        h->tapOperation("WelcomeParentsPrivacyPolicy", {});
        const std::string right = expected(h);
        const int n = std::stoi(right);
        EXPECT_GE(n, ParentalGate::kLowest);
        EXPECT_LE(n, ParentalGate::kHighest);
        // The range check alone is not enough: a number such as 305 has three digits but no tens
        // to read, so a zero in any place fails.
        EXPECT_EQ(right.find('0'), std::string::npos) << "three parts to read: hundreds, tens and ones";
        EXPECT_EQ(h->inspect("Text", "GateTyped")["text"], "_ _ _") << "nothing typed yet";
        asked.insert(right);
        h->tap("GateCloseButton");
    }
    // Numbers are drawn at random and may repeat, so twelve showings need only seven different
    // ones to pass.
    EXPECT_GT(asked.size(), 6u) << "the question changes";
}

// Follows the typed text key by key. For 347 it reads "3 _ _", then "3 4 _", and the third digit
// closes the gate and opens the policy with no separate confirm step.
TEST_F(GrownUpCheckTest, EachKeyShowsItsDigitAndTheLastOneJudges) {
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    const std::string right = expected(h);
    h->tapOperation("TypeDigit", right.substr(0, 1));
    EXPECT_EQ(h->inspect("Text", "GateTyped")["text"], right.substr(0, 1) + " _ _");
    h->tapOperation("TypeDigit", right.substr(1, 1));
    EXPECT_EQ(h->inspect("Text", "GateTyped")["text"], right.substr(0, 1) + " " + right.substr(1, 1) + " _");
    EXPECT_TRUE(h.isActive("GatePanel")) << "two digits of three: still asking";
    EXPECT_FALSE(h.isActive("PrivacyPage"));
    h->tapOperation("TypeDigit", right.substr(2, 1));
    EXPECT_FALSE(h.isActive("GatePanel"));
    EXPECT_TRUE(h.isActive("PrivacyPage"));
}

// A stretched picture draws its border thicker along one side than the other: each button of the
// check is laid out at its picture's own proportions.
TEST_F(GrownUpCheckTest, EveryButtonOfTheCheckKeepsItsPicturesProportions) {
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    std::vector<std::string> buttons = {"GateCloseButton"};
    // Adds GateKey0 to GateKey9, so eleven buttons are measured with the close button.
    for (char d = '0'; d <= '9'; ++d) buttons.push_back(std::string("GateKey") + d);
    for (const auto& name : buttons) {
        SCOPED_TRACE(name);
        const auto* object = h->engine().find(name);
        // A fatal assertion, since the lines below dereference the object and then its picture.
        ASSERT_NE(object, nullptr);
        const auto* image = object->get<platform::Image>();
        ASSERT_TRUE(image && image->picture());
        const auto rect = h->ui().screenRectOf(*object);
        // Both sizes are cast to float before dividing, so that the fraction of the ratio is kept.
        const float pictureAspect = static_cast<float>(image->picture()->width) / static_cast<float>(image->picture()->height);
        // The tolerance is two percent of the picture's own ratio: a picture 1.5 times as wide as
        // high allows a difference of 0.03.
        EXPECT_NEAR(rect.width / rect.height, pictureAspect, 0.02f * pictureAspect);
    }
}

TEST_F(GrownUpCheckTest, AnAnswerWithNoQuestionShowingDoesNothing) {
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    // Three digits are enough for a complete answer, so this would be judged if the gate took
    // input while closed. The calls go to ParentalGate directly because no keys are showing to
    // tap.
    for (const char* digit : {"3", "4", "7"}) h->call("ParentalGate", "TypeDigit", std::string(digit));
    EXPECT_FALSE(h.isActive("GatePanel"));
    EXPECT_FALSE(h.isActive("PrivacyPage"));
    // A right answer tapped twice in a row counts once: the second finds nothing asked.
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    const std::string right = expected(h);
    typeNumber(*h, right);
    // The page must be closed before the digits are repeated, or the last check could not tell a
    // page opened again from one left open.
    h->tap("PrivacyCloseButton");
    for (char digit : right) h->call("ParentalGate", "TypeDigit", std::string(1, digit));
    EXPECT_FALSE(h.isActive("PrivacyPage"));
}

struct Words {
    int number;
    const char* words;
};

void PrintTo(const Words& c, std::ostream* out) { *out << c.number << " as " << c.words; }

class NumberWords : public ::testing::TestWithParam<Words> {};

TEST_P(NumberWords, ReadAsAGrownUpWritesThem) { EXPECT_EQ(ParentalGate::numberWords(GetParam().number), GetParam().words); }

// The table covers the places where the wording changes: single words up to twenty, the hyphen in
// 21, a bare hundred without "and", and "and" before a teen in 111.
INSTANTIATE_TEST_SUITE_P(Table, NumberWords,
                         ::testing::Values(Words{0, "zero"}, Words{7, "seven"}, Words{13, "thirteen"}, Words{20, "twenty"},
                                           Words{21, "twenty-one"}, Words{47, "forty-seven"}, Words{80, "eighty"},
                                           Words{99, "ninety-nine"}, Words{100, "one hundred"},
                                           Words{111, "one hundred and eleven"}, Words{347, "three hundred and forty-seven"},
                                           Words{999, "nine hundred and ninety-nine"}),
                         [](const auto& info) {
                             // Test names allow no spaces or hyphens, so "twenty-one" becomes
                             // "twenty_one".
                             std::string name = info.param.words;
                             std::replace(name.begin(), name.end(), '-', '_');
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(GrownUpCheckTest, ThePolicyPageScrollsToItsEndAndOpensAgainAtItsTop) {
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    typeNumber(*h, expected(h));
    // Finds the last line by counting up from PrivacyLine1 until a lookup throws, so the test
    // follows the policy's length. Numbering must have no gaps, and an empty result means there
    // was no first line.
    const auto lastLine = [&] {
        std::string name;
        for (int i = 1;; ++i) {
            const std::string next = "PrivacyLine" + std::to_string(i);
            try {
                h->objectState(next);
            } catch (const platform::HarnessError&) {
                return name;
            }
            name = next;
        }
    };
    const std::string last = lastLine();
    ASSERT_FALSE(last.empty());
    const auto viewport = h->ui().screenRectOf(*h->engine().find("PrivacyScroll"));
    // Measures anew on every call, because the lines move as the page scrolls while the viewport
    // rectangle is taken once.
    const auto lineRect = [&](const std::string& name) { return h->ui().screenRectOf(*h->engine().find(name)); };
    // Screen y grows upwards and a rectangle's y is its bottom edge, so a smaller y means the line
    // lies below the visible area.
    EXPECT_LT(lineRect(last).y, viewport.y) << "the policy is longer than one screen";
    // Each swipe drags upwards by 750 units to bring later lines into view.
    for (int i = 0; i < 6; ++i) h->swipe({960, 150}, {960, 900}, 0.3);
    // Lets any remaining scroll movement settle before positions are read.
    h->wait(2);
    EXPECT_GE(lineRect(last).y, viewport.y) << "its last line can be read";
    h->tap("PrivacyCloseButton");
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    typeNumber(*h, expected(h));
    // Compares top edges, y plus height, within one unit. The page was left at its end, so this
    // fails if the old scroll position is kept.
    EXPECT_NEAR(lineRect("PrivacyLine1").y + lineRect("PrivacyLine1").height, viewport.y + viewport.height, 1.0f)
        << "it opens at its top again";
}

}  // namespace
}  // namespace pipit::testing
