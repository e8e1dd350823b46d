// SPDX-License-Identifier: GPL-3.0-or-later
// The menus and the grown-up check on a tablet held upright, beside the wide screens they were made
// for: the title stands clear of the bird, the music switch and the home button; the menu buttons
// cover none of those nor each other, lie on the screen from top to bottom and fill a good part of
// it; the grown-up check's card shows whole. Turning the screen back gives the wide layout again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ActivityScreenHarness.h"
#include "common/PrefKeys.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTree.h"

namespace pipit::testing {
namespace {

using platform::Rect;

struct MenuShape {
    const char* menu;
    int width, height;
};

void PrintTo(const MenuShape& c, std::ostream* out) { *out << c.menu << " " << c.width << "x" << c.height; }

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

class UprightScreens : public ActivityScreenTest {
protected:
    platform::Harness& opened(int width, int height, const char* scene) {
        Options o;
        o.width = width;
        o.height = height;
        o.prefs = {{prefs::kWelcomeParents, 1}};
        // Each shape a fresh install: a later launch on the same preferences may bring the rating popup up.
        h_.reset();
        std::filesystem::remove(prefsFile_);
        auto& h = harnessWith(o);
        h.start(scene);
        h.wait(3);
        return h;
    }
    platform::SceneObject* find(const std::string& name) { return h_->engine().find(name); }
    Rect rectOf(const std::string& name) { return h_->ui().screenRectOf(*find(name)); }
    // The menu's buttons: the strip content's children.
    std::vector<std::pair<std::string, Rect>> menuButtons() {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto* child : find("StripContent")->children()) out.emplace_back(child->name(), h_->ui().screenRectOf(*child));
        return out;
    }
};

class UprightLayoutTest : public UprightScreens, public ::testing::WithParamInterface<MenuShape> {};

TEST_P(UprightLayoutTest, TheTitleAndTheButtonsStandClearOfTheCornersAndOfEachOtherAndFillTheScreen) {
    const auto& c = GetParam();
    opened(c.width, c.height, c.menu);
    const Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    const Rect title = rectOf("TitleBanner");
    EXPECT_TRUE(inside(title, screen)) << "title " << describe(title);
    std::vector<std::pair<std::string, Rect>> corners;
    for (const char* name : {"Logo", "MusicSwitch", "HomeButton", "GrownUpsButton"})
        if (auto* o = find(name); o && o->activeInHierarchy()) corners.emplace_back(name, rectOf(name));
    ASSERT_GE(corners.size(), 1u);
    for (const auto& [name, r] : corners) EXPECT_FALSE(overlaps(title, r)) << "the title covers " << name << " " << describe(r);

    const auto buttons = menuButtons();
    ASSERT_FALSE(buttons.empty());
    float low = screen.height, high = 0;
    size_t whole = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, r] = buttons[i];
        EXPECT_GE(r.y, 0) << name << " " << describe(r) << " runs off the bottom";
        EXPECT_LE(r.y + r.height, screen.height) << name << " " << describe(r) << " runs off the top";
        EXPECT_GE(std::min(r.width, r.height), 0.25f * std::min(screen.width, screen.height)) << name << " " << describe(r);
        EXPECT_FALSE(overlaps(r, title)) << name << " is under the title";
        for (const auto& [corner, cr] : corners) EXPECT_FALSE(overlaps(r, cr)) << name << " is under " << corner;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(overlaps(r, buttons[j].second)) << name << " covers " << buttons[j].first;
        low = std::min(low, r.y);
        high = std::max(high, r.y + r.height);
        if (inside(r, screen)) ++whole;
    }
    EXPECT_TRUE(inside(buttons.front().second, screen)) << "the first button shows whole";
    EXPECT_GE(whole, std::min<size_t>(buttons.size(), 2));
    EXPECT_GE(high - low, 0.4f * screen.height) << "the buttons stand in a thin band across a mostly empty screen";
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

std::vector<MenuShape> menuShapes() {
    std::vector<MenuShape> out;
    // Eighteen buttons (scrolling either way), six, five, four and three.
    for (const char* menu : {"MainMenu", "Alphabet_SubMenu", "Animals_SubMenu", "Food_SubMenu", "Calendar_SubMenu"})
        for (const auto& [w, h] : std::vector<std::pair<int, int>>{{800, 1280}, {720, 1280}, {1080, 2400}, {1280, 720}})
            out.push_back({menu, w, h});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Menus, UprightLayoutTest, ::testing::ValuesIn(menuShapes()),
                         [](const ::testing::TestParamInfo<MenuShape>& info) {
                             return std::string(info.param.menu) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// A menu on a shape, and whether its row should scroll there: at 4:3 the four-button row is wider than the
// screen, which it is not at 16:9.
struct RowCase {
    const char* menu;
    int width, height;
    bool scrolls;
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.menu << " " << c.width << "x" << c.height; }

class MenuRowTest : public UprightScreens, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MenuRowTest, EveryButtonShowsOrIsReachedBySwipingAndNoneCoversAnother) {
    const auto& c = GetParam();
    auto& h = opened(c.width, c.height, c.menu);
    const Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    const auto* view = find("Strip")->get<platform::ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->scrolls(), c.scrolls);
    // The hint shows where there is something to swipe, and only there (Calendar, which fits, never asks for it).
    EXPECT_EQ(h.objectState("SwipingFinger")["active"].get<bool>(), c.scrolls);

    const auto buttons = menuButtons();
    ASSERT_FALSE(buttons.empty());
    EXPECT_TRUE(inside(buttons.front().second, screen)) << "the row opens at its first button";
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(overlaps(buttons[i].second, buttons[j].second)) << buttons[i].first << " covers " << buttons[j].first;

    // Swipe the row leftwards, as a child would, until it stops; every button must have shown whole on the way.
    std::set<std::string> seen;
    auto look = [&] {
        for (const auto& [name, r] : menuButtons())
            if (inside(r, screen)) seen.insert(name);
    };
    look();
    const Rect opening = rectOf("StripContent");
    const Rect strip = rectOf("Strip");
    const float y = strip.y + strip.height / 2;
    for (int i = 0; i < 60; ++i) {
        const Rect was = rectOf("StripContent");
        h.swipe({0.65f * screen.width, y}, {0.35f * screen.width, y}, 0.5);
        for (int t = 0; t < 15; ++t) {  // looking as it glides, which may carry it past a button between two swipes
            look();
            h.wait(0.1);
        }
        look();
        if (rectOf("StripContent") == was) break;
    }
    for (const auto& [name, r] : buttons) EXPECT_TRUE(seen.count(name)) << name << " can be neither seen nor swiped to";
    if (c.scrolls) EXPECT_NE(rectOf("StripContent"), opening) << "the row scrolled";
    else EXPECT_EQ(rectOf("StripContent"), opening) << "a row that fits stays still";
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuRowTest,
                         ::testing::Values(RowCase{"Food_SubMenu", 1024, 768, true}, RowCase{"Food_SubMenu", 2048, 1536, true},
                                           RowCase{"Food_SubMenu", 1280, 720, false},
                                           RowCase{"Food_SubMenu", 1920, 1080, false},
                                           RowCase{"MainMenu", 1024, 768, true}, RowCase{"MainMenu", 1280, 720, true},
                                           RowCase{"Animals_SubMenu", 1024, 768, true},
                                           RowCase{"Animals_SubMenu", 2048, 1536, true},
                                           RowCase{"Calendar_SubMenu", 1024, 768, false},
                                           RowCase{"Calendar_SubMenu", 2048, 1536, false}),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                             return std::string(info.param.menu) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

struct Shape {
    const char* name;
    int width, height;
};

class UprightCheckTest : public UprightScreens {};

TEST_F(UprightCheckTest, TheGrownUpCheckShowsWholeWithItsKeysApartOnEveryShape) {
    const Shape shapes[] = {{"TabletUpright", 800, 1280}, {"PhoneUpright", 1080, 2400}, {"Wide", 1280, 720}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        auto& h = opened(s.width, s.height, "MainMenu");
        h.tap("GrownUpsButton");
        h.wait(1);
        ASSERT_NE(find("GateCard"), nullptr) << "the check is open";
        const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        EXPECT_TRUE(inside(rectOf("GateCard"), screen)) << describe(rectOf("GateCard"));
        std::vector<Rect> keys;
        for (int k = 0; k <= 9; ++k) keys.push_back(rectOf("GateKey" + std::to_string(k)));
        keys.push_back(rectOf("GateCloseButton"));
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_TRUE(inside(keys[i], rectOf("GateCard"))) << i;
            for (size_t j = i + 1; j < keys.size(); ++j) EXPECT_FALSE(overlaps(keys[i], keys[j])) << i << ", " << j;
        }
        // The dimmed panel behind the card covers the whole screen, so no menu button can be tapped past it.
        EXPECT_TRUE(inside(screen, rectOf("GatePanel")));
    }
}

TEST_F(UprightCheckTest, TheWelcomeCardShowsWholeWithItsButtonsOnEveryShape) {
    const Shape shapes[] = {{"TabletUpright", 800, 1280}, {"PhoneUpright", 1080, 2400}, {"Wide", 1280, 720}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        Options o;
        o.width = s.width;
        o.height = s.height;
        h_.reset();
        std::filesystem::remove(prefsFile_);
        auto& h = harnessWith(o);  // a first launch: the welcome panel is up
        h.start("MainMenu");
        h.wait(1);
        ASSERT_NE(find("WelcomeCard"), nullptr) << "the welcome panel is up";
        const Rect card = rectOf("WelcomeCard");
        EXPECT_TRUE(inside(card, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)})) << describe(card);
        for (const char* part : {"WelcomeBird", "WelcomeTitle", "WelcomeText", "WelcomeStartButton", "WelcomePrivacyButton"})
            EXPECT_TRUE(inside(rectOf(part), card)) << part;
        EXPECT_FALSE(overlaps(rectOf("WelcomeStartButton"), rectOf("WelcomePrivacyButton")));
    }
}

TEST_F(UprightCheckTest, TurningAMenuUprightAndBackGivesTheWideLayoutAgain) {
    auto& h = opened(1280, 720, "Food_SubMenu");
    const Rect wideTitle = rectOf("TitleBanner"), wideFruits = rectOf("Fruits");
    h.engine().screen().resize(800, 1280);
    h.frames(2);
    EXPECT_TRUE(h.inspect("PortraitLayout")["portrait"].get<bool>());
    EXPECT_LT(rectOf("Fruits").y, rectOf("TitleBanner").y);
    h.engine().screen().resize(1280, 720);
    h.frames(2);
    EXPECT_FALSE(h.inspect("PortraitLayout")["portrait"].get<bool>());
    EXPECT_EQ(rectOf("TitleBanner"), wideTitle);
    EXPECT_EQ(rectOf("Fruits"), wideFruits);
}

}  // namespace
}  // namespace pipit::testing
