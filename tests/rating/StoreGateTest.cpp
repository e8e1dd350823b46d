// The grown-up check before both store buttons (the rate-us popup's and the rating panel's): the
// store opens only after a right answer, a wrong one or the close button ends the showing, the
// preference writes happen at the press whatever the answer, and a machine with nothing for the
// store's address says so in the check's panel instead of failing in silence.
#include <iostream>
#include <random>
#include <string>

#include "RatingHarness.h"
#include "common/PrefKeys.h"
#include "platform/services/HeadlessUrlOpener.h"
#include "rating/ParentalGate.h"
#include "rating/StorePage.h"

namespace rating_test {
namespace {

constexpr const char* kNow = "2026-03-02T10:00:00";

struct StoreButton {
    const char* name;
    const char* button;
    const char* setting;
    bool popup;  // the rate-us popup in session 3; else the rating panel, its moment past
};

class StoreGateTest : public RatingTest {
protected:
    void open(const StoreButton& b) {
        std::filesystem::remove(prefsFile_);
        if (b.popup) launch({kNow, {{"UserTier", 2}, {"SessionCount", 3}}, {}, 1, nullptr});
        else launch({kNow, {{"UserTier", 2}}, {{"lastReviewTime", momentText(kNow, -60)}}, seedDrawingFirst(0), nullptr});
        h_->wait(1);
        ASSERT_TRUE(shown(b.button));
    }
    // The writes the press makes, whatever the answer: the flag, or the moment three days ahead.
    void expectPressWrites(const StoreButton& b) {
        if (b.popup) {
            EXPECT_EQ(storedInt(pipit::prefs::kHasPlayerRatedUs), 1);
        } else {
            // The press came a second or so after the start: three days from then.
            const int64_t moment = std::stoll(stored("lastReviewTime"));
            EXPECT_GE(moment, std::stoll(momentText(kNow, 3 * 24 * 3600)));
            EXPECT_LE(moment, std::stoll(momentText(kNow, 3 * 24 * 3600 + 2)));
        }
    }
    void answerWrong() { pipit::testing::typeNumber(*h_, pipit::testing::wrongNumber(pipit::testing::askedNumber(*h_))); }
};

const StoreButton kPopup{"TheRateUsPopup", "RateUsFinalButton", "storePageUrl", true};
const StoreButton kPanel{"TheRatingPanel", "RateReviewButton", "storeReviewUrl", false};

enum class Reply { Right, Wrong, Close };

struct GateCase {
    const char* name;
    StoreButton button;
    Reply reply;
    bool opens;
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class StoreGateAnswers : public StoreGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StoreGateAnswers, TheStoreOpensOnlyAfterARightAnswer) {
    const GateCase& c = GetParam();
    const StoreButton& b = c.button;
    open(b);
    h_->tap(b.button);
    EXPECT_TRUE(shown("GatePanel"));
    EXPECT_TRUE(h_->events("url").empty()) << "nothing opens before the answer";
    expectPressWrites(b);
    EXPECT_FALSE(shown("RateUsPanel")) << "the popup closes at the press, as it always has";
    EXPECT_EQ(shown("RatePanel"), !b.popup) << "the panel stays";
    if (!b.popup) {
        h_->tap("RateLaterButton");
        EXPECT_TRUE(shown("RatePanel")) << "the check covers the buttons under it";
        // That tap may have typed a digit of the keypad over it: ask afresh.
        h_->tap("GateCloseButton");
        h_->tap(b.button);
    }

    if (c.reply == Reply::Right) answerRight();
    if (c.reply == Reply::Wrong) answerWrong();
    if (c.reply == Reply::Close) h_->tap("GateCloseButton");
    EXPECT_FALSE(shown("GatePanel")) << "one try per showing";
    const auto urls = h_->events("url");
    ASSERT_EQ(urls.size(), c.opens ? 1u : 0u);
    if (c.opens) {
        EXPECT_EQ(urls[0]["address"], appConfig.setting(b.setting));
    }
    expectPressWrites(b);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoreGateAnswers,
    ::testing::Values(GateCase{"PopupRightAnswer", kPopup, Reply::Right, true},
                      GateCase{"PopupWrongAnswer", kPopup, Reply::Wrong, false},
                      GateCase{"PopupClosed", kPopup, Reply::Close, false},
                      GateCase{"PanelRightAnswer", kPanel, Reply::Right, true},
                      GateCase{"PanelWrongAnswer", kPanel, Reply::Wrong, false},
                      GateCase{"PanelClosed", kPanel, Reply::Close, false}),
    [](const auto& info) { return std::string(info.param.name); });

void PrintTo(const StoreButton& b, std::ostream* out) { *out << b.name; }

class StoreGateNoHandler : public StoreGateTest, public ::testing::WithParamInterface<StoreButton> {};

TEST_P(StoreGateNoHandler, WithNothingToOpenTheStoreTheCheckSaysSo) {
    const StoreButton& b = GetParam();
    open(b);
    const std::string address = appConfig.setting(b.setting);
    h_->urls().refuseScheme(address.substr(0, address.find(':')));
    h_->tap(b.button);
    answerRight();
    EXPECT_TRUE(h_->events("url").empty());
    EXPECT_TRUE(shown("GatePanel"));
    EXPECT_TRUE(shown("GateNotice"));
    EXPECT_FALSE(shown("GateKey1")) << "nothing to answer now";
    EXPECT_EQ(h_->inspect("Text", "GateNotice")["text"], pipit::StorePage::kCannotOpen);
    h_->tap("GateCloseButton");
    EXPECT_FALSE(shown("GatePanel"));
    expectPressWrites(b);
}

INSTANTIATE_TEST_SUITE_P(Table, StoreGateNoHandler, ::testing::Values(kPopup, kPanel),
                         [](const auto& info) { return std::string(info.param.name); });

// The rating panel's store button stays up and asks again at once, so a child can come back to
// the check as often as they like: two wrong answers in a row pause it for a minute.
TEST_F(StoreGateTest, TwoWrongAnswersPauseTheCheckForAMinute) {
    open(kPanel);
    for (int i = 0; i < 2; ++i) {
        h_->tap(kPanel.button);
        answerWrong();
    }
    h_->tap(kPanel.button);
    EXPECT_TRUE(shown("GateNotice"));
    EXPECT_FALSE(shown("GateKey1")) << "no question while it pauses";
    EXPECT_EQ(h_->inspect("Text", "GateNotice")["text"], pipit::ParentalGate::kPausedNotice);
    h_->tap("GateCloseButton");
    h_->wait(pipit::ParentalGate::kPauseSeconds - 5);
    h_->tap(kPanel.button);
    EXPECT_FALSE(shown("GateKey1")) << "still pausing";
    h_->tap("GateCloseButton");
    h_->wait(6);
    h_->tap(kPanel.button);
    ASSERT_TRUE(shown("GateKey1")) << "a minute on, a question again";
    answerRight();
    EXPECT_EQ(h_->events("url").size(), 1u);
    // A right answer starts the count again: one wrong one does not pause.
    h_->tap(kPanel.button);
    answerWrong();
    h_->tap(kPanel.button);
    EXPECT_TRUE(shown("GateKey1"));
}

// A child who cannot read, tapping anywhere at random after pressing the rating panel's store
// button (which stays up and asks again): over many seeded runs the store almost never opens.
TEST_F(StoreGateTest, RandomTapsAfterTheStoreButtonOpenTheStoreAtMostOnceInAHundredRuns) {
    constexpr int kRuns = 200;
    constexpr int kTaps = 60;
    int opened = 0;
    uint64_t seed = 0;
    for (int run = 0; run < kRuns; ++run) {
        do ++seed;
        while (Random(seed).range(0, 2) != 0);  // the panel shows
        std::filesystem::remove(prefsFile_);
        launch({kNow, {{"UserTier", 2}}, {{"lastReviewTime", momentText(kNow, -60)}}, seed, nullptr});
        h_->wait(1);
        ASSERT_TRUE(shown(kPanel.button));
        h_->tap(kPanel.button);
        std::mt19937 child(static_cast<unsigned>(run));
        const auto& screen = h_->engine().screen();
        std::uniform_real_distribution<float> x(0, static_cast<float>(screen.width));
        std::uniform_real_distribution<float> y(0, static_cast<float>(screen.height));
        for (int tap = 0; tap < kTaps; ++tap) {
            h_->press({x(child), y(child)});
            h_->wait(0.1);
            h_->release();
            h_->wait(0.2);
        }
        if (!h_->events("url").empty()) ++opened;
    }
    std::cout << "store opened in " << opened << " of " << kRuns << " runs of " << kTaps << " random taps\n";
    RecordProperty("storeOpenedRuns", opened);
    EXPECT_LE(opened * 100, kRuns) << opened << " of " << kRuns << " runs reached the store";
}

TEST_F(StoreGateTest, WithoutACheckInTheSceneTheStoreStaysClosed) {
    std::filesystem::remove(prefsFile_);
    h_.reset();
    HarnessOptions options = pipit::testing::appHarnessOptions(prefsFile_);
    options.contentDir.clear();  // a scene of its own, with only the prefabs of the real content
    options.prefInts = {{"UserTier", 2}, {"SessionCount", 3}};
    h_ = std::make_unique<Harness>(registry_, options);
    h_->scenes().addPrefabDir(std::filesystem::path(PIPIT_CONTENT_DIR) / "prefabs");
    h_->scenes().addScene("Bare", R"({"objects": [{"prefab": "RateUsPopup"}]})");
    h_->config().settings = appConfig.settings;
    h_->start("Bare");
    h_->wait(1);
    h_->tap("RateUsFinalButton");
    EXPECT_TRUE(h_->events("url").empty());
    EXPECT_EQ(storedInt(pipit::prefs::kHasPlayerRatedUs), 1);
    bool named = false;
    for (const auto& e : h_->events("log"))
        named = named || e["text"].get<std::string>().find("no grown-up check") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace rating_test
