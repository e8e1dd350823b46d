// The grown-up check and the privacy page on the real menu scenes: the welcome panel's privacy
// button asks first, only a right answer shows our own policy (nothing is opened outside the
// app), a wrong answer or the close button ends the showing, and every showing asks anew.
#include <set>
#include <string>

#include "MenuHarness.h"
#include "rating/ParentalGate.h"

namespace pipit::testing {
namespace {

class GrownUpCheckTest : public MenuTest {
protected:
    std::string expected(MenuHarness& h) { return h->inspect("ParentalGate")["expected"]; }
    // A number the gate shows that is not the right one.
    std::string wrongChoice(MenuHarness& h) {
        for (int i = 1; i <= 4; ++i) {
            const auto label = h->inspect("Text", "GateChoice" + std::to_string(i) + "Label")["text"].get<std::string>();
            if (label != expected(h)) return label;
        }
        return {};
    }
};

TEST_F(GrownUpCheckTest, ThePrivacyButtonShowsOurOwnPolicyOnlyAfterARightAnswer) {
    struct Case {
        const char* name;
        const char* does;  // "right", "wrong", "close"
        bool policyShown;
    };
    const Case cases[] = {
        {"a right answer shows the policy", "right", true},
        {"a wrong answer closes the check", "wrong", false},
        {"closing asks nothing more", "close", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefsFile_);
        MenuHarness h(prefsFile_);
        h->start("MainMenu");
        h->tapOperation("WelcomeParentsPrivacyPolicy", {});
        EXPECT_TRUE(h.isActive("GatePanel"));
        EXPECT_FALSE(h.isActive("PrivacyPage")) << "nothing before the answer";
        const std::string right = expected(h);
        const std::string question = h->inspect("Text", "GateQuestion")["text"];
        const int n = std::stoi(right);
        EXPECT_EQ(question, "Tap the number " + ParentalGate::numberWords(n) + ".");

        if (std::string(c.does) == "right") h->tapOperation("Answer", right);
        if (std::string(c.does) == "wrong") h->tapOperation("Answer", wrongChoice(h));
        if (std::string(c.does) == "close") h->tap("GateCloseButton");
        EXPECT_FALSE(h.isActive("GatePanel")) << "one try per showing";
        EXPECT_EQ(h.isActive("PrivacyPage"), c.policyShown);
        EXPECT_TRUE(h->events("url").empty()) << "no address is ever opened for the policy";
        EXPECT_TRUE(h.isActive("WelcomeParentsPanel")) << "the parent may still read on";
        EXPECT_EQ(h->prefs().hasKey("WelcomeParents"), false) << "reading the policy is not starting";
        if (!c.policyShown) continue;
        h->tap("PrivacyCloseButton");
        EXPECT_FALSE(h.isActive("PrivacyPage"));
    }
}

TEST_F(GrownUpCheckTest, EveryShowingAsksANewTwoWordNumberAmongLookAlikes) {
    MenuHarness h(prefsFile_);
    h->start("Food_SubMenu");  // every menu has the check and the page
    std::set<std::string> asked;
    for (int showing = 0; showing < 12; ++showing) {
        h->tapOperation("WelcomeParentsPrivacyPolicy", {});
        const std::string right = expected(h);
        const int n = std::stoi(right);
        EXPECT_GE(n, ParentalGate::kLowest);
        EXPECT_LE(n, ParentalGate::kHighest);
        EXPECT_NE(n % 10, 0) << "two words to read, not one";
        std::set<std::string> shown;
        for (int i = 1; i <= 4; ++i)
            shown.insert(h->inspect("Text", "GateChoice" + std::to_string(i) + "Label")["text"].get<std::string>());
        EXPECT_EQ(shown.size(), 4u) << "four different numbers";
        EXPECT_EQ(shown.count(right), 1u);
        asked.insert(right);
        h->tap("GateCloseButton");
    }
    EXPECT_GT(asked.size(), 6u) << "the question changes";
}

TEST_F(GrownUpCheckTest, AnAnswerWithNoQuestionShowingDoesNothing) {
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    h->call("ParentalGate", "Answer", std::string("47"));
    EXPECT_FALSE(h.isActive("GatePanel"));
    EXPECT_FALSE(h.isActive("PrivacyPage"));
    // A right answer tapped twice in a row counts once: the second finds nothing asked.
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    const std::string right = expected(h);
    h->call("ParentalGate", "Answer", right);
    h->tap("PrivacyCloseButton");
    h->call("ParentalGate", "Answer", right);
    EXPECT_FALSE(h.isActive("PrivacyPage"));
}

TEST(NumberWords, ReadAsAGrownUpWritesThem) {
    struct Case {
        int number;
        const char* words;
    };
    for (const Case& c : {Case{0, "zero"}, Case{7, "seven"}, Case{13, "thirteen"}, Case{20, "twenty"},
                          Case{21, "twenty-one"}, Case{47, "forty-seven"}, Case{80, "eighty"}, Case{99, "ninety-nine"}}) {
        EXPECT_EQ(ParentalGate::numberWords(c.number), c.words) << c.number;
    }
}

TEST_F(GrownUpCheckTest, ThePolicyPageScrollsToItsEndAndOpensAgainAtItsTop) {
    MenuHarness h(prefsFile_);
    h->start("MainMenu");
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    h->tapOperation("Answer", expected(h));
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
    const auto lineRect = [&](const std::string& name) { return h->ui().screenRectOf(*h->engine().find(name)); };
    EXPECT_LT(lineRect(last).y, viewport.y) << "the policy is longer than one screen";
    for (int i = 0; i < 6; ++i) h->swipe({960, 150}, {960, 900}, 0.3);
    h->wait(2);
    EXPECT_GE(lineRect(last).y, viewport.y) << "its last line can be read";
    h->tap("PrivacyCloseButton");
    h->tapOperation("WelcomeParentsPrivacyPolicy", {});
    h->tapOperation("Answer", expected(h));
    EXPECT_NEAR(lineRect("PrivacyLine1").y + lineRect("PrivacyLine1").height, viewport.y + viewport.height, 1.0f)
        << "it opens at its top again";
}

}  // namespace
}  // namespace pipit::testing
