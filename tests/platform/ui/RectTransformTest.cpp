// SPDX-License-Identifier: GPL-3.0-or-later
// Layout boxes: anchors, offsets and pivot inside a canvas scaled to the screen.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::testing {
namespace {

// Checks layout from the canvas scale up to single boxes, comparing rectangles within a hundredth
// of a pixel since the expected numbers are rounded. The first tests call the scale functions
// directly with a screen and a reference size. The later ones load scenes and read back screen
// rectangles, in which y grows upwards from the bottom edge, so those results combine the scale
// with anchors, offsets, pivot and the object's own transform.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

// One screen and reference pair with the scale expected from it. A match of 0 follows the width
// ratio and 1 the height ratio.
struct CanvasCase {
    Vec2 screen, reference;
    float match, scale;
};

// At match 0.5 the logarithms of the two ratios are averaged, which gives their geometric mean.
// For 2400x1080 against 1920x1080 the ratios are 1.25 and 1, and the square root of 1.25 is
// 1.118034, not the plain average 1.125.
TEST(CanvasScale, MatchesWidthHeightOrTheirLogAverage) {
    const CanvasCase cases[] = {
        {{1920, 1080}, {1920, 1080}, 0.5f, 1.0f},     {{1280, 720}, {1920, 1080}, 0.5f, 0.666667f},
        {{2400, 1080}, {1920, 1080}, 0.5f, 1.118034f}, {{2400, 1080}, {1920, 1080}, 0.0f, 1.25f},
        {{2400, 1080}, {1920, 1080}, 1.0f, 1.0f},      {{1024, 768}, {1920, 1080}, 0.5f, 0.615840f},
        {{1024, 768}, {1920, 1080}, 0.0f, 0.533333f},  {{1024, 768}, {1920, 1080}, 1.0f, 0.711111f},
        {{1920, 1080}, {1280, 720}, 0.5f, 1.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.screen, c.reference, c.match), c.scale, 1e-5)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Expanding takes the smaller of the two ratios: 2048x1536 gives 1.066667 by width and 1.422222 by
// height, so 1.066667 is expected. The match value in these cases is not used.
TEST(CanvasScale, ExpandFitsTheWholeReferenceOnEveryScreen) {
    const CanvasCase cases[] = {
        {{1920, 1080}, {1920, 1080}, 0, 1.0f},      {{1280, 720}, {1920, 1080}, 0, 0.666667f},
        {{2400, 1080}, {1920, 1080}, 0, 1.0f},      {{2048, 1536}, {1920, 1080}, 0, 1.066667f},
        {{1080, 2400}, {1920, 1080}, 0, 0.5625f},
    };
    for (const auto& c : cases) {
        const float scale = Canvas::expandScaleFor(c.screen, c.reference);
        EXPECT_NEAR(scale, c.scale, 1e-5) << c.screen.x << "x" << c.screen.y;
        // The scaled reference must fit in both directions; the small margin allows for float
        // rounding.
        EXPECT_LE(c.reference.x * scale, c.screen.x + 1e-3f);
        EXPECT_LE(c.reference.y * scale, c.screen.y + 1e-3f);
    }
}

// The expand flag is passed to the scale function as it stands, and what labels the case in
// failure messages.
struct UprightCase {
    const char* what;
    Vec2 screen, reference;
    bool expand;
    float scale;
};

// For 1920x1080 on 800x1280, matching at 0.5 would give 0.702728 and a layout 1349 pixels wide on
// an 800 pixel screen. The expected scale is therefore the width ratio, 800/1920 = 0.416667, with
// or without expand. The other cases keep the matched value.
TEST(CanvasScale, AWideLayoutOnAnUprightScreenFitsWholeAndNothingElseChanges) {
    const UprightCase cases[] = {
        {"wide on upright: fitted to the width, not matched", {800, 1280}, {1920, 1080}, false, 0.416667f},
        {"wide on upright, expanding anyway", {800, 1280}, {1920, 1080}, true, 0.416667f},
        {"wide on wide: matched as authored", {1280, 720}, {1920, 1080}, false, 0.666667f},
        {"wide on 4:3: matched as authored", {1024, 768}, {1920, 1080}, false, 0.615840f},
        {"tall on upright: matched", {800, 1280}, {1080, 1920}, false, 0.702728f},
        {"square screen: matched", {1000, 1000}, {1920, 1080}, false, 0.694444f},
    };
    for (const auto& c : cases) {
        const float scale = Canvas::scaleOn(c.screen, c.reference, 0.5f, c.expand);
        EXPECT_NEAR(scale, c.scale, 1e-5) << c.what;
        // The fit is demanded just for a wide reference on a screen taller than it is wide. The
        // square screen is left out: at 0.694444 the reference is 1333 pixels wide on 1000, and
        // that is the expected result.
        if (c.reference.x > c.reference.y && c.screen.y > c.screen.x) {
            EXPECT_LE(c.reference.x * scale, c.screen.x + 1e-3f) << c.what << ": runs off the sides";
        }
    }
}

// Centre is pinned to the middle, Corner to the bottom right, and Panel stretches over the canvas
// with a margin of 10. Half takes the upper left quarter of Panel, so its rectangle shows whether
// anchors are resolved against the parent and not the canvas.
constexpr const char* kLayoutScene = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Centre", "components": [{"class": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                       "offsetMin": [-100, -50], "offsetMax": [100, 50]}]},
    {"name": "Corner", "components": [{"class": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                                       "offsetMin": [-220, 20], "offsetMax": [-20, 120]}]},
    {"name": "Panel", "components": [{"class": "RectTransform", "offsetMin": [10, 10], "offsetMax": [-10, -10]}],
     "children": [
       {"name": "Half", "components": [{"class": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.5, 1]}]}
     ]}
  ]}
]})";

struct LayoutCase {
    int width, height;
    Rect centre, corner, half;
};

// Anchors give a point as a share of the parent, and offsets are added after scaling. On 2400x1080
// the scale is 1.118034, so Centre starts at 1200 - 100 * 1.118034 = 1088.197.
TEST(RectTransformLayout, AnchorsAndOffsetsScaleWithTheCanvas) {
    const LayoutCase cases[] = {
        {1920, 1080, {860, 490, 200, 100}, {1700, 20, 200, 100}, {10, 540, 950, 530}},
        {1280, 720, {573.333f, 326.667f, 133.333f, 66.667f}, {1133.333f, 13.333f, 133.333f, 66.667f},
         {6.667f, 360, 633.333f, 353.333f}},
        {2400, 1080, {1088.197f, 484.098f, 223.607f, 111.803f}, {2154.033f, 22.361f, 223.607f, 111.803f},
         {11.180f, 540, 1188.820f, 528.820f}},
        {1024, 768, {450.416f, 353.208f, 123.168f, 61.584f}, {888.515f, 12.317f, 123.168f, 61.584f},
         {6.158f, 384, 505.842f, 377.842f}},
    };
    for (const auto& c : cases) {
        UiScene scene(kLayoutScene, c.width, c.height);
        ASSERT_TRUE(scene.booted());
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) + " ";
        // The canvas itself covers the whole screen in pixels, whatever the scale.
        expectRect(scene.rect("Canvas"), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, at + "Canvas");
        expectRect(scene.rect("Centre"), c.centre, at + "Centre");
        expectRect(scene.rect("Corner"), c.corner, at + "Corner");
        expectRect(scene.rect("Half"), c.half, at + "Half");
    }
}

// The rectangles are read straight after the setters, with no frame run in between, so both the
// panel and its child must already reflect the new anchors.
TEST(RectTransformLayout, NewAnchorsTakeEffectAtOnce) {
    // A safe-area fit on a 2400x1080 screen inset 80 pixels on the left.
    UiScene scene(kLayoutScene, 2400, 1080);
    ASSERT_TRUE(scene.booted());
    auto* panel = scene.object("Panel").get<RectTransform>();
    panel->setAnchorMin({80.0f / 2400.0f, 0});
    panel->setAnchorMax({1, 1});
    // Without this the authored offsets of 10 units would still inset the panel by 11.18 pixels on
    // each side at this scale.
    panel->setOffsets({0, 0}, {0, 0});
    expectRect(panel->screenRect(), {80, 0, 2320, 1080}, "Panel");
    expectRect(scene.rect("Half"), {80, 540, 1160, 540}, "Half follows its parent");
}

// The pivot and the object's transform are JSON fragments pasted into the scene; rect and rotation
// are what the box's frame should report.
struct TransformCase {
    const char* what;
    const char* pivot;
    const char* objectTransform;
    Rect rect;
    float rotation;
};

// Untransformed, the box is 200x100 at (860, 490), and the pivot is the point that stays put. A
// frame reports its rectangle unturned but centred where the turned box is: turning 90 degrees
// about (860, 490) moves the centre from (960, 540) to (810, 590), hence 710, 540, 200, 100.
TEST(RectTransformLayout, ScaleRotationAndPositionApplyAboutThePivot) {
    const TransformCase cases[] = {
        {"scale about the centre", "[0.5, 0.5]", R"("scale": [2, 2, 1])", {760, 440, 400, 200}, 0},
        {"scale from the bottom-left", "[0, 0]", R"("scale": [2, 2, 1])", {860, 490, 400, 200}, 0},
        {"shrink towards the top-right", "[1, 1]", R"("scale": [0.5, 0.5, 1])", {960, 540, 100, 50}, 0},
        {"turn about the bottom-left", "[0, 0]", R"("rotation": [0, 0, 90])", {710, 540, 200, 100}, 90},
        {"position shifts in canvas units", "[0.5, 0.5]", R"("position": [50, -20, 0])", {910, 470, 200, 100}, 0},
    };
    for (const auto& c : cases) {
        const std::string json = std::string(R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}],
          "children": [{"name": "Box", )") + c.objectTransform +
                                 R"(, "components": [{"class": "RectTransform", "anchorMin": [0.5, 0.5],
            "anchorMax": [0.5, 0.5], "offsetMin": [-100, -50], "offsetMax": [100, 50], "pivot": )" +
                                 c.pivot + R"(}],
            "children": [{"name": "Label", "components": [{"class": "RectTransform", "offsetMin": [10, 10],
                                                           "offsetMax": [-10, -10]}]}]}]}]})";
        UiScene scene(json);
        ASSERT_TRUE(scene.booted()) << c.what;
        const auto frame = scene.object("Box").get<RectTransform>()->screenFrame();
        expectRect(frame.rect, c.rect, c.what);
        EXPECT_FLOAT_EQ(frame.rotation, c.rotation) << c.what;
        // The label keeps its 10-unit margin in the box's own (scaled) units.
        const float unit = frame.unit.x;
        // At scale 2 the margin is 20 pixels, so the first case expects 780, 460, 360, 160. The
        // formula also holds for the turned box, because equal margins put the label's centre on
        // the box's centre, and turning does not separate them.
        expectRect(scene.rect("Label"),
                   {frame.rect.x + 10 * unit, frame.rect.y + 10 * unit, frame.rect.width - 20 * unit,
                    frame.rect.height - 20 * unit},
                   std::string(c.what) + ": Label");
    }
}

// The frame's rectangle is stored unturned, here x 710..910 and y 540..640, so a correct answer
// must take the rotation into account.
TEST(RectTransformLayout, ATurnedBoxContainsWhatItCoversOnScreen) {
    // 200x100 box at (860, 490) turned 90 degrees about its bottom-left corner covers x 760..860, y 490..690.
    UiScene scene(R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Box", "rotation": [0, 0, 90], "components": [{"class": "RectTransform", "anchorMin": [0.5, 0.5],
         "anchorMax": [0.5, 0.5], "offsetMin": [-100, -50], "offsetMax": [100, 50], "pivot": [0, 0]}]}]}]})");
    ASSERT_TRUE(scene.booted());
    const auto frame = scene.object("Box").get<RectTransform>()->screenFrame();
    // This point and the next lie outside the unturned rectangle, yet within the area the turned
    // box covers.
    EXPECT_TRUE(frame.contains({800, 650}));
    EXPECT_TRUE(frame.contains({770, 500}));
    EXPECT_FALSE(frame.contains({1000, 540}));  // inside the box before it turned
    // The opposite case: inside the unturned rectangle, but 10 pixels to the right of the turned
    // box.
    EXPECT_FALSE(frame.contains({870, 600}));
}

}  // namespace
}  // namespace platform::testing
