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
        std::filesystem::remove(prefsFile);
        if (b.popup) launch({kNow, {{"UserTier", 2}, {"SessionCount", 3}}, {}, 1, nullptr});
        else launch({kNow, {{"UserTier", 2}}, {{"lastReviewTime", momentText(kNow, -60)}}, seedDrawingFirst(0), nullptr});
        h->wait(1);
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
        const std::string right = h->inspect("ParentalGate")["expected"];
        for (int i = 1; i <= 4; ++i) {
            const std::string label = h->inspect("Text", "GateChoice" + std::to_string(i) + "Label")["text"];
            if (label != right) return label;
        }
        return {};
    }
};

const StoreButton kButtons[] = {
    {"the rate-us popup", "RateUsFinalButton", "storePageUrl", true},
    {"the rating panel", "RateReviewButton", "storeReviewUrl", false},
};

TEST_F(StoreGateTest, TheStoreOpensOnlyAfterARightAnswer) {
    struct Answer {
        const char* name;
        const char* does;
        bool opens;
    };
    const Answer answers[] = {{"right", "right", true}, {"wrong", "wrong", false}, {"closed", "close", false}};
    for (const StoreButton& b : kButtons) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(b.name) + ", " + a.name);
            open(b);
            h->tap(b.button);
            EXPECT_TRUE(shown("GatePanel"));
            EXPECT_TRUE(h->events("url").empty()) << "nothing opens before the answer";
            expectPressWrites(b);
            EXPECT_FALSE(shown("RateUsPanel")) << "the popup closes at the press, as it always has";
            EXPECT_EQ(shown("RatePanel"), !b.popup) << "the panel stays";

            if (std::string(a.does) == "right") answerRight();
            if (std::string(a.does) == "wrong") h->tapOperation("Answer", wrongChoice());
            if (std::string(a.does) == "close") h->tap("GateCloseButton");
            EXPECT_FALSE(shown("GatePanel"));
            const auto urls = h->events("url");
            ASSERT_EQ(urls.size(), a.opens ? 1u : 0u);
            if (a.opens) {
                EXPECT_EQ(urls[0]["address"], appConfig.setting(b.setting));
            }
            expectPressWrites(b);
        }
    }
}

TEST_F(StoreGateTest, WithNothingToOpenTheStoreTheCheckSaysSo) {
    for (const StoreButton& b : kButtons) {
        SCOPED_TRACE(b.name);
        open(b);
        const std::string address = appConfig.setting(b.setting);
        h->urls().refuseScheme(address.substr(0, address.find(':')));
        h->tap(b.button);
        answerRight();
        EXPECT_TRUE(h->events("url").empty());
        EXPECT_TRUE(shown("GatePanel"));
        EXPECT_TRUE(shown("GateNotice"));
        EXPECT_FALSE(shown("GateChoice1")) << "nothing to answer now";
        EXPECT_EQ(h->inspect("Text", "GateNotice")["text"], pipit::StorePage::kCannotOpen);
        h->tap("GateCloseButton");
        EXPECT_FALSE(shown("GatePanel"));
        expectPressWrites(b);
    }
}

TEST_F(StoreGateTest, WithoutACheckInTheSceneTheStoreStaysClosed) {
    std::filesystem::remove(prefsFile);
    h.reset();
    HarnessOptions options;
    options.assetsDir = PIPIT_ASSETS_DIR;
    options.prefsFile = prefsFile;
    options.prefInts = {{"UserTier", 2}, {"SessionCount", 3}};
    options.keepTraceInMemory = true;
    h = std::make_unique<Harness>(registry, options);
    h->scenes().addPrefabDir(std::filesystem::path(PIPIT_CONTENT_DIR) / "prefabs");
    h->scenes().addScene("Bare", R"({"objects": [{"prefab": "RateUsPopup"}]})");
    h->config().settings = appConfig.settings;
    h->start("Bare");
    h->wait(1);
    h->tap("RateUsFinalButton");
    EXPECT_TRUE(h->events("url").empty());
    EXPECT_EQ(storedInt(pipit::prefs::kHasPlayerRatedUs), 1);
    bool named = false;
    for (const auto& e : h->events("log"))
        named = named || e["text"].get<std::string>().find("no grown-up check") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace rating_test
