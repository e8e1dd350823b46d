// SPDX-License-Identifier: GPL-3.0-or-later
// A horizontal strip of buttons wider than its viewport: drags scroll it, glide on and stop, never
// tap the button under them, and what lies outside the viewport takes no hits.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/core/DrawList.h"
#include "platform/ui/ScrollView.h"

namespace platform::testing {
namespace {

using Names = std::vector<std::string>;

// On 1920x1080 the viewport spans x 100..1820, y 300..780; the content is 4000 wide from x 100;
// button Bi spans x 150+500i .. 550+500i, so B3 is cut by the viewport's right edge and B7 is far
// outside it.
std::string stripScene(bool inertia) {
    std::string buttons;
    for (int i = 0; i < 8; ++i) {
        // Offsets count from the content's left edge, which starts at 100: B3 gets 50 + 1500 =
        // 1550, so 1650 on screen, and is 400 wide. The comma goes before every button but the
        // first, which keeps the array valid JSON.
        buttons += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) + R"(", "components": [
          {"class": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
           "offsetMin": [)" + std::to_string(50 + 500 * i) + R"(, -100], "offsetMax": [)" + std::to_string(450 + 500 * i) +
                   R"(, 100]}, {"class": "Image"},
          {"class": "Button", "bindings": [{"target": "Recorder", "operation": "Say", "text": "B)" + std::to_string(i) +
                   R"("}]}]})";
    }
    // Background comes before Strip, so it lies underneath, and a hit test still finds it where
    // the strip takes no hit.
    return R"({"objects": [
      {"name": "Recorder", "components": [{"class": "CallRecorder"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Background", "components": [{"class": "Image"}]},
        {"name": "Strip", "components": [{"class": "ScrollView", "viewport": "Viewport", "content": "Content",
                                          "vertical": false, "inertia": )" +
           std::string(inertia ? "true" : "false") + R"(}],
         "children": [
          {"name": "Viewport", "components": [{"class": "RectTransform", "offsetMin": [100, 300], "offsetMax": [-100, -300]}],
           "children": [
            {"name": "Content", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                                "offsetMax": [4000, 0]}],
             "children": [)" +
           buttons + R"(]}]}]}]}]})";
}

class Strip : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.booted()) << (scene.errors().empty() ? "" : scene.errors().front()); }
    float contentLeft() { return scene.rect("Content").x; }
    ScrollView& view() { return *scene.object("Strip").get<ScrollView>(); }

    // Google Test makes a new fixture for each test, so the content starts at 100 every time.
    UiScene scene{stripScene(true)};
};

TEST_F(Strip, ADragScrollsAlongItsAxisAndNeverTapsTheButtonUnderIt) {
    // With the content at 100, x 600 falls between B0, which ends at 550, and B1, which starts at
    // 650.
    const Vec2 onButton = scene.rect("B1").center(), inGap{600, 540};
    for (Vec2 start : {onButton, inGap}) {
        // Read anew on each pass, since the first drag and its glide leave the content scrolled.
        const float before = contentLeft();
        scene.press(start);
        // Five moves of (-60, -16) add up to (-300, -80). The content must cover the full 300, so
        // the distance spent on crossing the drag threshold is not lost.
        for (int i = 1; i <= 5; ++i) scene.moveTo(start + Vec2{-60, -16} * static_cast<float>(i));
        EXPECT_NEAR(contentLeft(), before - 300, 0.01f);  // it follows the finger
        EXPECT_FLOAT_EQ(scene.rect("Content").y, 300);    // and does not scroll vertically
        scene.release(start + Vec2{-300, -80});
        scene.idle(600);                                  // let the glide end
    }
    EXPECT_TRUE(scene.calls().empty());
    for (const auto& tap : scene.events("tap")) EXPECT_TRUE(tap["button"].is_null()) << tap.dump();
}

TEST_F(Strip, AMoveWithinTheThresholdIsStillATap) {
    const Vec2 start = scene.rect("B1").center();
    scene.drag(start, start + Vec2{-6, 5}, 3);
    EXPECT_FLOAT_EQ(contentLeft(), 100);
    EXPECT_EQ(scene.calls(), (Names{"Say B1"}));
}

TEST_F(Strip, TheContentIsClampedToCoverTheViewport) {
    scene.drag({800, 540}, {1200, 540}, 4);
    EXPECT_FLOAT_EQ(contentLeft(), 100);
    // The content can travel 4000 - 1720 = 2280. One drag covers 1500, so two are made to get past
    // the end, where the left edge comes to rest at -2180.
    scene.drag({1700, 540}, {200, 540}, 4);
    scene.drag({1700, 540}, {200, 540}, 4);
    const Rect content = scene.rect("Content");
    EXPECT_NEAR(content.x + content.width, 1820, 0.01f);
}

TEST_F(Strip, ReleasedWithSpeedItGlidesOnSlowingDownAndStops) {
    scene.drag({1500, 540}, {1200, 540}, 5);
    std::vector<float> steps;
    float last = contentLeft();
    for (int frame = 0; frame < 600; ++frame) {
        scene.idle(1);
        steps.push_back(last - contentLeft());
        last = contentLeft();
    }
    // The drag itself ends at -200, so the glide has to add more than 100.
    EXPECT_LT(contentLeft(), 100 - 300 - 100) << "it should glide well beyond the drag";
    // At -2180 the clamp would have stopped it; staying above that shows the glide ran out by
    // itself.
    EXPECT_GT(contentLeft(), 1820 - 4000) << "and stop before the far edge";
    EXPECT_GT(steps[0], 0);
    EXPECT_GT(steps[0], steps[10]);
    EXPECT_GT(steps[10], steps[30]);
    // Slowing down is not enough: the last frame must not move at all and the velocity must be
    // exactly zero.
    EXPECT_EQ(steps.back(), 0);
    EXPECT_EQ(view().velocity(), (Vec2{0, 0}));
}

TEST(StripWithoutInertia, StopsWhereTheDragEnds) {
    UiScene scene(stripScene(false));
    ASSERT_TRUE(scene.booted());
    scene.drag({1500, 540}, {1200, 540}, 5);
    scene.idle(30);
    EXPECT_NEAR(scene.rect("Content").x, 100 - 300, 0.01f);
}

TEST_F(Strip, ContentOutsideTheViewportTakesNoHits) {
    // B3 spans x 1650..2050, the viewport ends at 1820.
    EXPECT_EQ(scene.hitNames({1700, 540}), (Names{"B3", "Background"}));
    EXPECT_EQ(scene.hitNames({1900, 540}), (Names{"Background"}));
    scene.tap({1900, 540});
    // Scrolled 300 to the left, B0 spans x -150..250 and only its part right of 100 is visible.
    scene.drag({1500, 540}, {1200, 540}, 5);
    // The positions below hold only with the content at rest at -200; a glide would carry B0
    // further left.
    view().stop();
    scene.idle(1);
    EXPECT_EQ(scene.hitNames({50, 540}), (Names{"Background"}));
    scene.tap({50, 540});
    EXPECT_TRUE(scene.calls().empty());
    scene.tap({200, 540});
    EXPECT_EQ(scene.calls(), (Names{"Say B0"}));
}

TEST_F(Strip, ScrollIntoViewBringsAFarButtonInsideToBeTapped) {
    EXPECT_FALSE(scene.ui().scrollIntoView(scene.object("B1")));  // already inside
    EXPECT_FALSE(scene.ui().scrollIntoView(scene.object("Background")));  // in no scroll view
    ASSERT_TRUE(scene.ui().scrollIntoView(scene.object("B7")));
    // B7 starts at 3650..4050, so the content moves 2230 left and B7 ends up at 1420..1820, flush
    // with the right edge.
    const Rect b7 = scene.rect("B7"), viewport = scene.rect("Viewport");
    EXPECT_GE(b7.x, viewport.x);
    EXPECT_NEAR(b7.x + b7.width, viewport.x + viewport.width, 0.01f);  // the smallest move
    scene.tap(b7.center());
    EXPECT_EQ(scene.calls(), (Names{"Say B7"}));
}

// Inner exists but has no components, so the name resolves and it is the missing box that fails
// the boot.
TEST(ScrollViewFields, AMissingContentBoxIsAnError) {
    UiScene scene(R"({"objects": [{"name": "Strip", "components": [
        {"class": "ScrollView", "viewport": "Strip", "content": "Inner"}], "children": [{"name": "Inner"}]}]})");
    EXPECT_FALSE(scene.booted());
    ASSERT_FALSE(scene.errors().empty());
    EXPECT_NE(scene.errors().front().find("'Inner' needs a RectTransform"), std::string::npos) << scene.errors().front();
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST_F(Strip, PicturesInsideTheViewportAreDrawnClippedToIt) {
    std::optional<Rect> background, cut;
    const DrawList list = DrawList::build(scene.engine());
    for (const auto& item : list.items()) {
        const auto* picture = std::get_if<DrawPicture>(&item);
        if (!picture) continue;
        // The impossible rectangle tells a picture found without a clip from one not found at all,
        // which leaves the optional empty.
        if (picture->rect == scene.rect("Background")) background = picture->clip.value_or(Rect{-1, -1, -1, -1});
        // Here an unclipped picture and an absent one both leave the optional empty, and the
        // assertion below fails for either. B3 is matched by its whole box, so the picture's own
        // rectangle is not cut down.
        if (picture->rect == scene.rect("B3")) cut = picture->clip;
    }
    ASSERT_TRUE(background && cut);
    EXPECT_EQ(*background, (Rect{-1, -1, -1, -1})) << "outside any viewport nothing is clipped";
    EXPECT_EQ(*cut, scene.rect("Viewport"));
}

}  // namespace
}  // namespace platform::testing
