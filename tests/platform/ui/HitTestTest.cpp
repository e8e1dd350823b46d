// SPDX-License-Identifier: GPL-3.0-or-later
// What lies under the pointer, and which presses and releases run a button.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Button.h"

namespace platform::testing {
namespace {

using Names = std::vector<std::string>;

// Two buttons on a background; the play button carries a label and an icon; a cover (off at
// first) lies over the right half of the screen, where the say button is.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Recorder", "components": [{"class": "CallRecorder"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Background", "components": [{"class": "Image", "color": [0.2, 0.4, 0.9, 1]}]},
    {"name": "PlayButton",
     "components": [
       {"class": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "offsetMin": [-500, -100], "offsetMax": [-100, 100]},
       {"class": "Image", "picture": "cards/apple"},
       {"class": "Button", "bindings": [{"target": "Recorder", "operation": "Press"}]}],
     "children": [
       {"name": "Label", "components": [{"class": "Text", "text": "Play"}]},
       {"name": "Icon", "components": [
         {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.25, 1]}, {"class": "Image"}]}
     ]},
    {"name": "SayButton",
     "components": [
       {"class": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "offsetMin": [100, -100], "offsetMax": [500, 100]},
       {"class": "Image"},
       {"class": "Button", "bindings": [{"target": "Recorder", "operation": "Say", "text": "hello"}]}]},
    {"name": "Cover", "active": false,
     "components": [{"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1]},
                    {"class": "Image", "color": [0, 0, 0, 0]}]}
  ]}
]})";

// Supplies the menu scene and named points on it for the tests below. Googletest builds a new
// fixture for each test, so a cover switched on or a button disabled in one does not carry over to
// the next. The points are worked out from the current layout at each call. The button spans 400
// units and the icon its left quarter, so the button's centre lies 100 units clear of the icon's
// right edge, and the two points hit different things.
class HitTest : public ::testing::Test {
protected:
    UiScene scene{kMenuScene};
    Vec2 play() { return scene.rect("PlayButton").center(); }  // right of the icon
    Vec2 icon() { return scene.rect("Icon").center(); }
    Vec2 say() { return scene.rect("SayButton").center(); }
    Vec2 background() { return {100, 100}; }
};

// The lists run from the front backwards: a child comes before its parent, and a later sibling
// before an earlier one. A point off the screen hits nothing, because even the background ends at
// the edge.
TEST_F(HitTest, ListsEveryElementTakingHitsTopmostFirst) {
    ASSERT_TRUE(scene.booted()) << (scene.errors().empty() ? "" : scene.errors().front());
    EXPECT_EQ(scene.hitNames(icon()), (Names{"Icon", "PlayButton", "Background"}));
    // The label takes no hits by default.
    EXPECT_EQ(scene.hitNames(play()), (Names{"PlayButton", "Background"}));
    EXPECT_EQ(scene.hitNames(background()), (Names{"Background"}));
    EXPECT_EQ(scene.hitNames({-5, 100}), Names{});

    scene.object("Cover").setActive(true);  // later in the hierarchy
    EXPECT_EQ(scene.hitNames(say()), (Names{"Cover", "SayButton", "Background"}));
    // The point is taken while the button is still active, so the check after hiding does not
    // depend on the layout of an inactive object.
    const Vec2 onIcon = icon();
    scene.object("PlayButton").setActive(false);
    // Hiding the button removes its child icon from the hits as well.
    EXPECT_EQ(scene.hitNames(onIcon), (Names{"Background"}));
}

// The icon has no button of its own, so a tap on it runs the one on its parent. The trace keeps
// both: hit names the topmost element, button the object whose bindings ran.
TEST_F(HitTest, ATapRunsTheButtonUnderItAlsoThroughAChildImage) {
    scene.tap(play());
    scene.tap(icon());
    scene.tap(say());
    EXPECT_EQ(scene.calls(), (Names{"Press", "Press", "Say hello"}));
    const auto taps = scene.events("tap");
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[1]["hit"], "Icon");
    EXPECT_EQ(taps[1]["button"], "PlayButton");
    EXPECT_EQ(taps[2]["x"], say().x);
}

// The cover is fully transparent (alpha 0) and still takes the tap. The search for a button goes
// from the hit element to its ancestors, not to what lies beneath, so SayButton stays silent and
// the traced button is null.
TEST_F(HitTest, ACoverOnTopTakesTheTap) {
    scene.object("Cover").setActive(true);
    scene.tap(say());
    scene.tap(play());  // the cover spans the right half only
    EXPECT_EQ(scene.calls(), (Names{"Press"}));
    const auto taps = scene.events("tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0]["hit"], "Cover");
    EXPECT_TRUE(taps[0]["button"].is_null());
}

// Three mismatched pairs run nothing: button to background, background to button, and one button
// to another. Each still traces a tap whose hit is the element under the release, not under the
// press.
TEST_F(HitTest, PressAndReleaseMustBothBeOnTheSameButton) {
    scene.press(play());
    scene.release(background());
    scene.press(background());
    scene.release(play());
    scene.press(play());
    scene.release(say());
    EXPECT_TRUE(scene.calls().empty());
    const auto taps = scene.events("tap");
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0]["hit"], "Background");
    EXPECT_EQ(taps[1]["hit"], "PlayButton");
    EXPECT_EQ(taps[2]["hit"], "SayButton");
    for (const auto& tap : taps) EXPECT_TRUE(tap["button"].is_null());

    // Sliding off and back onto the same button before letting go still counts.
    scene.press(play());
    // What counts is where the press and the release land, not the path between them.
    scene.moveTo(background());
    scene.release(play());
    EXPECT_EQ(scene.calls(), (Names{"Press"}));
}

// The tap is made on the icon, so the disabled state must also hold when the button is reached
// through a child. The hit is traced as usual, and nothing behind the button reacts.
TEST_F(HitTest, ANonInteractableButtonRunsNothingButStillBlocks) {
    scene.object("PlayButton").get<Button>()->setInteractable(false);
    scene.tap(icon());
    EXPECT_TRUE(scene.calls().empty());
    EXPECT_EQ(scene.events("tap").at(0)["hit"], "Icon");
}

TEST_F(HitTest, FindsTheTopmostActiveButtonWithABinding) {
    const std::string hello = "hello", bye = "bye";
    // A null argument matches the operation whatever its binding carries, whereas a given text
    // must be equal, as the bye lookup shows.
    EXPECT_EQ(scene.ui().findButtonWithBinding("Press", nullptr), &scene.object("PlayButton"));
    EXPECT_EQ(scene.ui().findButtonWithBinding("Say", &hello), &scene.object("SayButton"));
    EXPECT_EQ(scene.ui().findButtonWithBinding("Say", &bye), nullptr);
    EXPECT_EQ(scene.ui().findButtonWithBinding("Show", nullptr), nullptr);
    scene.object("SayButton").setActive(false);
    // The binding still exists, but a button that is inactive is not found.
    EXPECT_EQ(scene.ui().findButtonWithBinding("Say", &hello), nullptr);
}

}  // namespace
}  // namespace platform::testing
