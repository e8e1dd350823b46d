// SPDX-License-Identifier: GPL-3.0-or-later
// The swiping finger of a menu shows only where its strip of buttons has something to swipe:
// a strip wider than the screen keeps the hint, one whose buttons all stand in view loses it,
// while the menu's schedule of swipes stays as it is (a hidden finger just does not move).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../app/AppHarness.h"
#include "platform/ui/ScrollView.h"
#include "shell/MenuUIMngr.h"

namespace pipit::testing {
namespace {

struct Case {
    const char* scene;
    int width;
    int height;
    bool shown;
    friend std::ostream& operator<<(std::ostream& out, const Case& c) {
        return out << c.scene << " at " << c.width << "x" << c.height;
    }
};

// The main menu's 18 buttons and the five animals run off the screen; the four foods and the four
// rooms of the house fit on it.
const Case kCases[] = {
    {"MainMenu", 1920, 1080, true},        {"MainMenu", 1280, 720, true},
    {"Animals_SubMenu", 1920, 1080, true}, {"Animals_SubMenu", 1280, 720, true},
    {"Alphabet_SubMenu", 1280, 720, true}, {"Food_SubMenu", 1920, 1080, false},
    {"Food_SubMenu", 1280, 720, false},    {"House_SubMenu", 1920, 1080, false},
};

class SwipeHintTest : public AppHarnessTest {};

TEST_F(SwipeHintTest, TheFingerShowsOnlyWhereTheStripScrolls) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        std::filesystem::remove(prefsFile_);
        auto options = appHarnessOptions(prefsFile_);
        options.prefInts = {{"WelcomeParents", 1}};
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        h_ = std::make_unique<platform::Harness>(registry_, options);
        h_->start(c.scene);
        h_->wait(0.1);
        auto* strip = h_->engine().find("Strip");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->get<platform::ScrollView>()->scrolls(), c.shown);
        EXPECT_EQ(h_->objectState("SwipingFinger")["active"].get<bool>(), c.shown);
        EXPECT_TRUE(h_->engine().findComponent<MenuUIMngr>()->isInvoking("Swipe"));
        h_->wait(13);  // past the swipes due at 2.5 s and 12.5 s
        size_t swipes = 0;
        for (const auto& e : h_->events("anim"))
            if (e.value("clip", "") == MenuUIMngr::kHintClip) ++swipes;
        EXPECT_EQ(swipes, c.shown ? 2u : 0u);
    }
}

}  // namespace
}  // namespace pipit::testing
