// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-up check before both store buttons (the rate-us popup's and the rating panel's): the
// store opens only after a right answer, a wrong one or the close button ends the showing, the
// preference writes happen at the press whatever the answer, and a machine with nothing for the
// store's address says so in the check's panel instead of failing in silence.
#include <string>

#include "RatingHarness.h"
#include "common/PrefKeys.h"
#include "platform/services/HeadlessUrlOpener.h"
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
    std::string wrongChoice() {
        const std::string right = h_->inspect("ParentalGate")["expected"];
        for (int i = 1; i <= 4; ++i) {
            const std::string label = h_->inspect("Text", "GateChoice" + std::to_string(i) + "Label")["text"];
            if (label != right) return label;
        }
        return {};
    }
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
    }

    if (c.reply == Reply::Right) answerRight();
    if (c.reply == Reply::Wrong) h_->tapOperation("Answer", wrongChoice());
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
    EXPECT_FALSE(shown("GateChoice1")) << "nothing to answer now";
    EXPECT_EQ(h_->inspect("Text", "GateNotice")["text"], pipit::StorePage::kCannotOpen);
    h_->tap("GateCloseButton");
    EXPECT_FALSE(shown("GatePanel"));
    expectPressWrites(b);
}

INSTANTIATE_TEST_SUITE_P(Table, StoreGateNoHandler, ::testing::Values(kPopup, kPanel),
                         [](const auto& info) { return std::string(info.param.name); });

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
