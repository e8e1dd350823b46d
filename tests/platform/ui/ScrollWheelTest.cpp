// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse wheel over a screen with a sideways row of cards under a title, a cover over part of the
// row, and maybe a page over all of it that scrolls downwards: the wheel scrolls what the pointer is
// over, or the topmost scroller when the pointer is off every viewport, never what a cover hides.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/ScrollView.h"

namespace platform::testing {
namespace {

// On 1920x1080: the title spans y 880..1080; the row's viewport x 100..1820, y 300..780, its
// content 4000 wide from x 100; the cover x 1500..1920, y 0..400. The page covers the screen, its
// header y 880..1080, its viewport x 200..1720, y 0..880, holding 3000 of text from its top.
std::string wheelScene(bool pageShown) {
    return R"({"objects": [
      {"name": "Recorder", "components": [{"class": "CallRecorder"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Background", "components": [{"class": "Image"}]},
        {"name": "Title", "components": [{"class": "RectTransform", "offsetMin": [0, 880]}, {"class": "Image"}]},
        {"name": "Row", "components": [{"class": "ScrollView", "viewport": "RowView", "content": "RowContent",
                                        "vertical": false}],
         "children": [
          {"name": "RowView", "components": [{"class": "RectTransform", "offsetMin": [100, 300], "offsetMax": [-100, -300]}],
           "children": [
            {"name": "RowContent", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                                   "offsetMax": [4000, 0]}],
             "children": [{"name": "Card", "components": [{"class": "RectTransform", "offsetMin": [50, 50],
                                                           "offsetMax": [-50, -50]}, {"class": "Image"}]}]}]}]},
        {"name": "Cover", "components": [{"class": "RectTransform", "offsetMin": [1500, 0], "offsetMax": [0, -680]},
                                         {"class": "Image"}]},
        {"name": "Page", "active": )" +
           std::string(pageShown ? "true" : "false") + R"(, "components": [{"class": "RectTransform"}, {"class": "Image"}],
         "children": [
          {"name": "PageHeader", "components": [{"class": "RectTransform", "offsetMin": [0, 880]}, {"class": "Image"}]},
          {"name": "PageView", "components": [
             {"class": "RectTransform", "offsetMin": [200, 0], "offsetMax": [-200, -200]},
             {"class": "ScrollView", "viewport": "PageView", "content": "PageContent", "horizontal": false}],
           "children": [
            {"name": "PageContent", "components": [{"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                    "offsetMin": [0, -3000]}],
             "children": [{"name": "Text", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]}]}]}]}]})";
}

struct WheelCase {
    const char* name;
    bool pageShown;
    Vec2 at;
    Vec2 steps;  // x to the right, y away from the user
    float rowMoved;   // the row's content, to the right
    float pageMoved;  // the page's content, upwards
    const char* scrolled;  // the scroll view the trace names, or null
};

void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }

class ScrollWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(ScrollWheel, ScrollsWhatThePointerIsOverOrTheTopmostScrollerUnlessCovered) {
    const WheelCase& c = GetParam();
    UiScene scene(wheelScene(c.pageShown));
    ASSERT_TRUE(scene.booted()) << (scene.errors().empty() ? "" : scene.errors().front());
    const float rowBefore = scene.rect("RowContent").x, pageBefore = scene.rect("PageContent").y;
    scene.wheel(c.at, c.steps);
    EXPECT_NEAR(scene.rect("RowContent").x - rowBefore, c.rowMoved, 0.01f);
    EXPECT_NEAR(scene.rect("PageContent").y - pageBefore, c.pageMoved, 0.01f);
    // It is one move, not a glide.
    scene.idle(30);
    EXPECT_NEAR(scene.rect("RowContent").x - rowBefore, c.rowMoved, 0.01f);
    EXPECT_NEAR(scene.rect("PageContent").y - pageBefore, c.pageMoved, 0.01f);

    const auto turns = scene.events("wheel");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]["scrollView"], c.scrolled ? nlohmann::json(c.scrolled) : nlohmann::json()) << turns[0].dump();
    EXPECT_EQ(turns[0]["steps"], nlohmann::json({c.steps.x, c.steps.y}));
    EXPECT_TRUE(scene.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ScrollWheel,
    ::testing::Values(
        // A row that only scrolls sideways takes a turn towards the user as going on to the right.
        WheelCase{"TowardsTheUserOverTheRowGoesOn", false, {600, 540}, {0, -1}, -120, 0, "Row"},
        WheelCase{"SeveralStepsAtOnce", false, {600, 540}, {0, -2.5f}, -300, 0, "Row"},
        WheelCase{"AwayFromTheUserAtTheRowsStartStays", false, {600, 540}, {0, 1}, 0, 0, "Row"},
        WheelCase{"ATiltToTheRightGoesOn", false, {600, 540}, {1, 0}, -120, 0, "Row"},
        WheelCase{"OverTheTitleTheRowStillScrolls", false, {960, 980}, {0, -1}, -120, 0, "Row"},
        WheelCase{"OverACoverNothingScrolls", false, {1700, 350}, {0, -1}, 0, 0, nullptr},
        WheelCase{"OverThePagesTextThePageScrollsNotTheRowUnderIt", true, {960, 540}, {0, -1}, 0, 120, "PageView"},
        WheelCase{"OverThePagesHeaderThePageScrolls", true, {960, 980}, {0, -1}, 0, 120, "PageView"},
        WheelCase{"AwayFromTheUserAtThePagesTopStays", true, {960, 540}, {0, 1}, 0, 0, "PageView"},
        WheelCase{"ATiltMovesAPageThatOnlyScrollsDownNowhere", true, {960, 540}, {1, 0}, 0, 0, "PageView"}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST(ScrollWheelStep, IsInCanvasUnitsSoASmallerWindowMovesFewerPixels) {
    UiScene scene(wheelScene(false), 960, 540);
    ASSERT_TRUE(scene.booted());
    const float before = scene.rect("RowContent").x;
    scene.wheel({300, 270}, {0, -1});
    EXPECT_NEAR(scene.rect("RowContent").x - before, -60, 0.01f);
}

TEST(ScrollWheelStep, AGlideIsStoppedByATurn) {
    UiScene scene(wheelScene(false));
    ASSERT_TRUE(scene.booted());
    scene.drag({1500, 540}, {1200, 540}, 5);
    ASSERT_NE(scene.object("Row").get<ScrollView>()->velocity(), (Vec2{0, 0}));
    scene.wheel({600, 540}, {0, 1});
    EXPECT_EQ(scene.object("Row").get<ScrollView>()->velocity(), (Vec2{0, 0}));
    const float stopped = scene.rect("RowContent").x;
    scene.idle(30);
    EXPECT_FLOAT_EQ(scene.rect("RowContent").x, stopped);
}

}  // namespace
}  // namespace platform::testing
