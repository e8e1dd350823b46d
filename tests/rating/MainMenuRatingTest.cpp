// The rating prompts in the app's own main menu, launched as the app launches: with the banks, the
// music player and the session counter of content/app.json.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "../platform/backend/headless/ContentBuild.h"
#include "app/ClassList.h"
#include "platform/backend/headless/Harness.h"
#include "platform/store/PreferenceStore.h"

namespace {

using namespace platform;

class MainMenuRatingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
        pipit::registerClasses(registry, pipit::MenuTree::load(std::filesystem::path(PIPIT_ASSETS_DIR) / pipit::MenuTree::kFileName));
        prefsFile = std::filesystem::temp_directory_path() /
                    ("pipit-mainmenu-rating-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::filesystem::remove(prefsFile);
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove(prefsFile);
    }
    Harness& launch(std::vector<std::pair<std::string, int32_t>> ints,
                    std::vector<std::pair<std::string, std::string>> texts = {}) {
        HarnessOptions options;
        options.contentDir = PIPIT_CONTENT_DIR;
        options.assetsDir = PIPIT_ASSETS_DIR;
        options.prefsFile = prefsFile;
        options.keepTraceInMemory = true;
        options.now = "2026-03-02T10:00:00";
        options.prefInts = std::move(ints);
        options.prefTexts = std::move(texts);
        h = std::make_unique<Harness>(registry, options);
        h->start("MainMenu");
        return *h;
    }
    bool shown(const std::string& name) { return h->objectState(name)["activeInHierarchy"].get<bool>(); }

    ClassRegistry registry;
    std::filesystem::path prefsFile;
    std::unique_ptr<Harness> h;
};

TEST_F(MainMenuRatingTest, TheThirdSessionShowsThePopupOverTheMenu) {
    launch({{"UserTier", 2}, {"WelcomeParents", 1}, {"SessionCount", 2}});
    h->wait(0.65);
    EXPECT_TRUE(shown("RateUsPanel"));
    EXPECT_FALSE(shown("RateUsFinalButton"));
    h->wait(0.1);
    EXPECT_TRUE(shown("RateUsFinalButton"));
    // The popup lies over the menu: a tap on it does not reach the strip's buttons.
    h->tap("RateUsText");
    EXPECT_EQ(h->events("tap").back()["hit"], "RateUsPanel");
    h->tapOperation("CloseRateUsWindow", std::nullopt);
    EXPECT_FALSE(shown("PopUpBackGround"));
}

TEST_F(MainMenuRatingTest, ThePanelShowsAtAboutHalfTheStartsUntilItsLaterButtonPushesItAhead) {
    // 2025-01-01 00:00 UTC: long past.
    launch({{"UserTier", 2}, {"WelcomeParents", 1}}, {{"lastReviewTime", "-8584659172854775808"}});
    int shows = 0;
    for (int i = 0; i < 200; ++i) {
        if (i > 0) h->load("MainMenu");
        if (shown("RatePanel")) ++shows;
    }
    EXPECT_GT(shows, 70);
    EXPECT_LT(shows, 130);
    while (!shown("RatePanel")) h->load("MainMenu");
    h->tapOperation("hideSelf", std::nullopt);
    EXPECT_FALSE(shown("RatePanel"));
    EXPECT_EQ(h->events("log").back()["text"], "hideself");
    for (int i = 0; i < 50; ++i) {
        h->load("MainMenu");
        ASSERT_FALSE(shown("RatePanel")) << "start " << i << " after hideSelf";
    }
}

TEST_F(MainMenuRatingTest, EveryStartOfTheMainMenuCountsOnce) {
    launch({{"UserTier", 2}, {"LaunchCount", 4}});
    h->load("Food_SubMenu");
    h->load("MainMenu");
    EXPECT_EQ(h->prefs().getInt("LaunchCount"), 6);
}

}  // namespace
