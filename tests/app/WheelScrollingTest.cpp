// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse wheel on the app as it ships: it scrolls the menu rows, the tracing screens' key strips
// (a key a step) and the privacy page, which says while it has more to show.
#include <gtest/gtest.h>

#include "AppHarness.h"
#include "common/PrefKeys.h"

namespace pipit::testing {
namespace {

struct WheelPlace {
    const char* name;
    const char* scene;
    bool privacyPage;    // shown over the scene first
    const char* viewport;  // turned over its centre
    const char* content;
    platform::Vec2 oneStepMoves;  // one step towards the user, on a 1920x1080 screen
};

void PrintTo(const WheelPlace& p, std::ostream* out) { *out << p.name; }

class WheelScrolling : public AppHarnessTest, public ::testing::WithParamInterface<WheelPlace> {
protected:
    platform::Rect rect(const std::string& name) {
        const auto* object = h_->engine().find(name);
        if (!object) throw std::runtime_error("no active object '" + name + "'");
        return h_->ui().screenRectOf(*object);
    }
    platform::Vec2 corner(const std::string& name) {
        const auto r = rect(name);
        return {r.x, r.y};
    }
};

TEST_P(WheelScrolling, AStepTowardsTheUserGoesOnAndAStepAwayComesBack) {
    const WheelPlace& p = GetParam();
    // A child's second visit: no welcome panel over the menu.
    auto options = appHarnessOptions(prefsFile_);
    options.prefInts = {{prefs::kWelcomeParents, 1}};
    h_ = std::make_unique<platform::Harness>(registry_, options);
    h_->start(p.scene);
    h_->wait(8);  // the screen's introduction, with its cover, is over
    if (p.privacyPage) h_->call("PrivacyPolicy", "Show", {});
    const platform::Vec2 start = corner(p.content), over = rect(p.viewport).center();
    h_->wheel(over, {0, -1});
    h_->wait(1);  // a key strip comes to rest on a key
    const platform::Vec2 moved = corner(p.content) - start;
    EXPECT_NEAR(moved.x, p.oneStepMoves.x, 0.5f);
    EXPECT_NEAR(moved.y, p.oneStepMoves.y, 0.5f);
    h_->wheel(over, {0, 1});
    h_->wait(1);
    EXPECT_NEAR(corner(p.content).x, start.x, 0.5f);
    EXPECT_NEAR(corner(p.content).y, start.y, 0.5f);
    const auto turns = h_->events("wheel");
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_FALSE(turns[0]["scrollView"].is_null()) << turns[0].dump();
}

INSTANTIATE_TEST_SUITE_P(
    Places, WheelScrolling,
    ::testing::Values(WheelPlace{"MainMenu", "MainMenu", false, "Strip", "StripContent", {-120, 0}},
                      WheelPlace{"ASubMenu", "Animals_SubMenu", false, "Strip", "StripContent", {-120, 0}},
                      WheelPlace{"TheLetterStrip", "AlphabetTracing", false, "UpperCaseScrollerView",
                                 "UpperCaseScrollerKeys", {-156, 0}},
                      WheelPlace{"ThePrivacyPage", "MainMenu", true, "PrivacyScroll", "PrivacyContent", {0, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppHarnessTest, ThePrivacyPageShowsItGoesOnUntilItsEndIsInView) {
    h_ = std::make_unique<platform::Harness>(registry_, appHarnessOptions(prefsFile_));
    h_->start("MainMenu");
    h_->wait(1);
    h_->call("PrivacyPolicy", "Show", {});
    h_->frames(1);
    auto shown = [&](const std::string& name) { return h_->objectState(name)["active"].get<bool>(); };
    EXPECT_TRUE(shown("PrivacyMoreBelow")) << "the page is longer than the screen";
    EXPECT_FALSE(shown("PrivacyMoreAbove")) << "at its top";
    const auto* scroll = h_->engine().find("PrivacyScroll");
    ASSERT_NE(scroll, nullptr);
    const auto view = h_->ui().screenRectOf(*scroll);
    const platform::Vec2 over = view.center();
    h_->wheel(over, {0, -1});
    EXPECT_TRUE(shown("PrivacyMoreBelow"));
    EXPECT_TRUE(shown("PrivacyMoreAbove")) << "text has gone under the header";
    h_->wheel(over, {0, -200});
    const auto content = h_->ui().screenRectOf(*h_->engine().find("PrivacyContent"));
    EXPECT_NEAR(content.y, view.y, 0.5f) << "the end of the text is at the bottom of the page";
    EXPECT_FALSE(shown("PrivacyMoreBelow")) << "nothing more below";
    EXPECT_TRUE(shown("PrivacyMoreAbove"));
    h_->tap("PrivacyCloseButton");
    h_->call("PrivacyPolicy", "Show", {});
    h_->frames(1);
    EXPECT_TRUE(shown("PrivacyMoreBelow")) << "shown again from its top";
    EXPECT_FALSE(shown("PrivacyMoreAbove"));
}

}  // namespace
}  // namespace pipit::testing
