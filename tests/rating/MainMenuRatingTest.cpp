// SPDX-License-Identifier: GPL-3.0-or-later
// The rating prompts in the app's own main menu, launched as the app launches: with the banks, the
// music player and the session counter of content/app.json.
#include <gtest/gtest.h>

#include "../app/AppHarness.h"
#include "platform/store/PreferenceStore.h"

namespace {

using namespace platform;

class MainMenuRatingTest : public pipit::testing::AppHarnessTest {
protected:
    Harness& launch(std::vector<std::pair<std::string, int32_t>> ints,
                    std::vector<std::pair<std::string, std::string>> texts = {}) {
        HarnessOptions options = pipit::testing::appHarnessOptions(prefsFile_);
        options.now = "2026-03-02T10:00:00";
        options.prefInts = std::move(ints);
        options.prefTexts = std::move(texts);
        h_ = std::make_unique<Harness>(registry_, options);
        h_->start("MainMenu");
        return *h_;
    }
    bool shown(const std::string& name) { return h_->objectState(name)["activeInHierarchy"].get<bool>(); }
};

TEST_F(MainMenuRatingTest, TheThirdSessionShowsThePopupOverTheMenu) {
    launch({{"UserTier", 2}, {"WelcomeParents", 1}, {"SessionCount", 2}});
    h_->wait(0.65);
    EXPECT_TRUE(shown("RateUsPanel"));
    EXPECT_FALSE(shown("RateUsFinalButton"));
    h_->wait(0.1);
    EXPECT_TRUE(shown("RateUsFinalButton"));
    // The popup lies over the menu: a tap on it does not reach the strip's buttons.
    h_->tap("RateUsText");
    EXPECT_EQ(h_->events("tap").back()["hit"], "RateUsPanel");
    h_->tapOperation("CloseRateUsWindow", std::nullopt);
    EXPECT_FALSE(shown("PopUpBackGround"));
}

TEST_F(MainMenuRatingTest, ThePanelShowsAtAboutHalfTheStartsUntilItsLaterButtonPushesItAhead) {
    // 2025-01-01 00:00 UTC: long past.
    launch({{"UserTier", 2}, {"WelcomeParents", 1}}, {{"lastReviewTime", "-8584659172854775808"}});
    int shows = 0;
    for (int i = 0; i < 200; ++i) {
        if (i > 0) h_->load("MainMenu");
        if (shown("RatePanel")) ++shows;
    }
    EXPECT_GT(shows, 70);
    EXPECT_LT(shows, 130);
    while (!shown("RatePanel")) h_->load("MainMenu");
    h_->tapOperation("hideSelf", std::nullopt);
    EXPECT_FALSE(shown("RatePanel"));
    EXPECT_EQ(h_->events("log").back()["text"], "hideself");
    for (int i = 0; i < 50; ++i) {
        h_->load("MainMenu");
        ASSERT_FALSE(shown("RatePanel")) << "start " << i << " after hideSelf";
    }
}

TEST_F(MainMenuRatingTest, EveryStartOfTheMainMenuCountsOnce) {
    launch({{"UserTier", 2}, {"LaunchCount", 4}});
    h_->load("Food_SubMenu");
    h_->load("MainMenu");
    EXPECT_EQ(h_->prefs().getInt("LaunchCount"), 6);
}

}  // namespace
