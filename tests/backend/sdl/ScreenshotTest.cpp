// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots go through the window's own painter into a software target: pictures land where the
// layout puts them, tinted, turned and fitted as asked; labels draw in their box and alignment;
// strokes are thick, round-capped and coloured from start to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "../../platform/store/TemporaryDirectory.h"
#include "SdlTestSupport.h"
#include "backend/sdl/Screenshot.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/ui/UiClasses.h"

namespace platform::testing {
namespace {

// A 320x180 screen with a canvas of the same reference size: one canvas unit is one pixel.
class ScreenshotScene {
public:
    // The three helpers run as arguments of engine_'s initialiser: each fills its own member and
    // returns a reference to it, so they may run in any order. They may touch only members
    // declared above engine_, since logs_ and booted_ do not exist yet.
    explicit ScreenshotScene(const std::string& children) : engine_(registry(), assets(), library(children), {}) {
        // Resized before booting, and to the canvas's referenceResolution; another size would
        // break the one unit to one pixel match that the probes count on.
        engine_.screen().resize(320, 180);
        // Added before boot so that a failed boot leaves its messages in logs_ for the tests to
        // print. The sink holds this, so the scene must stay where it was built.
        engine_.log().addSink([this](LogLevel, const std::string& text) { logs_.push_back(text); });
        // The name must match the scene that library() adds.
        booted_ = engine_.boot({}, "Shot");
    }

    bool booted() const { return booted_; }
    Engine& engine() { return engine_; }
    const std::vector<std::string>& logs() const { return logs_; }
    // Throws when rendering fails, so the test ends with the last logged message instead of
    // probing a picture that was never written. Each call writes the same file again.
    PngPixels shoot() {
        const auto file = dir_.path() / "shot.png";
        if (!renderScreenshot(engine_, file)) throw std::runtime_error(logs_.empty() ? "screenshot failed" : logs_.back());
        return PngPixels(file);
    }

private:
    ClassRegistry& registry() {
        registerUiClasses(registry_);
        registry_.add<Sketch>();
        return registry_;
    }
    // Called while engine_'s arguments are prepared, so the drivers are chosen before the engine
    // is constructed. The picture is twice as wide as high, which the Fitted probes rely on.
    AssetCatalog& assets() {
        useHeadlessDrivers();
        writeSolidPng(dir_.path() / "red.png", 40, 20, 255, 0, 0);
        assets_.addPicture({"red", dir_.path() / "red.png", 40, 20});
        // This font comes from the system, not from the temporary directory, so the label tests
        // depend on it being installed at this path. DrawText items ask for it as "ui".
        assets_.addFont({"ui", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"});
        return assets_;
    }
    // The text is pasted between the brackets of the canvas's child list: one JSON object, or
    // several joined by commas, without brackets of their own.
    SceneLibrary& library(const std::string& children) {
        library_.addScene("Shot", R"({"objects": [{"name": "Canvas", "components": [
            {"class": "Canvas", "referenceResolution": [320, 180]}], "children": [)" + children + "]}]}");
        return library_;
    }

    // Order matters: engine_ comes after the members it is built from, so they are constructed
    // before it and destroyed after it.
    TemporaryDirectory dir_;
    ClassRegistry registry_;
    AssetCatalog assets_;
    SceneLibrary library_;
    Engine engine_;
    std::vector<std::string> logs_;
    bool booted_ = false;
};

// An image placed by offsets from the bottom-left corner: x0, y0 to x1, y1 in pixels.
std::string image(const std::string& name, int x0, int y0, int x1, int y1, const std::string& more,
                  const std::string& objectFields = {}) {
    // Both additions are pasted in as they are: objectFields stands before "components" and must
    // end with a comma, while more follows the Image's class and must begin with one. With both
    // anchors at 0, the offsets are plain distances from the parent's corner: 20, 30, 120, 90
    // makes a box 100 wide and 60 high.
    return R"({"name": ")" + name + R"(", )" + objectFields + R"("components": [
        {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [)" +
           std::to_string(x0) + "," + std::to_string(y0) + R"(], "offsetMax": [)" + std::to_string(x1) + "," +
           std::to_string(y1) + R"(]}, {"class": "Image")" + more + "}]}";
}

bool red(Rgba c) { return c.r > 230 && c.g < 30 && c.b < 30; }

TEST(Screenshot, PicturesLandWhereTheLayoutPutsThemTintedTurnedAndFitted) {
    ScreenshotScene scene(image("Red", 20, 30, 120, 90, R"(, "picture": "red")") + "," +
                          image("Dimmed", 140, 30, 180, 70, R"(, "picture": "red", "color": [0.5, 1, 1, 1])") + "," +
                          image("Fitted", 200, 20, 260, 80, R"(, "picture": "red", "preserveAspect": true)") + "," +
                          image("Turned", 130, 110, 230, 130, R"(, "picture": "red")", R"("rotation": [0, 0, 30], )") +
                          "," + image("Box", 280, 100, 310, 170, R"(, "color": [0, 1, 0, 1])") + "," +
                          image("Hidden", 250, 100, 270, 170, R"(, "picture": "red")", R"("active": false, )"));
    ASSERT_TRUE(scene.booted()) << (scene.logs().empty() ? "" : scene.logs().front());
    const PngPixels shot = scene.shoot();
    // Checked first, because every probe below takes one canvas unit for one pixel.
    ASSERT_EQ(shot.width(), 320);
    ASSERT_EQ(shot.height(), 180);

    // A plain function pointer lets red and the lambdas, which capture nothing, share one table.
    struct Probe {
        const char* what;
        int x, y;
        bool (*expect)(Rgba);
    };
    // Probe heights count up from the bottom, like the offsets. Fitted's box is 60x60 and its 2:1
    // picture fills 60x30 of it, y 35 to 65, so 72 and 28 are inside the box but off the picture.
    // Turned is 100x20: (214, 139) is 34 right of and 19 above its centre, which is about 39 along
    // the turned picture and under 1 off its middle line, while (140, 120) is 20 off that line,
    // beyond the half height of 10.
    const Probe probes[] = {
        {"inside Red", 70, 60, red},
        {"Red's lower-left corner", 21, 31, red},
        {"just below Red", 70, 27, [](Rgba c) { return c.white(); }},
        {"just right of Red", 123, 60, [](Rgba c) { return c.white(); }},
        {"Dimmed at half red", 160, 50, [](Rgba c) { return c.r > 115 && c.r < 140 && c.g < 20 && c.b < 20; }},
        {"Fitted's middle", 230, 50, red},
        {"Fitted above its picture", 230, 72, [](Rgba c) { return c.white(); }},
        {"Fitted below its picture", 230, 28, [](Rgba c) { return c.white(); }},
        // Turned by 30 degrees counter-clockwise about its centre (180, 120).
        {"Turned, its right end raised", 214, 139, red},
        {"Turned, not lowered", 214, 100, [](Rgba c) { return c.white(); }},
        {"Turned, where its left end lay before turning", 140, 120, [](Rgba c) { return c.white(); }},
        {"Box", 295, 135, [](Rgba c) { return c.g > 230 && c.r < 30 && c.b < 30; }},
        {"Hidden is not drawn", 260, 135, [](Rgba c) { return c.white(); }},
    };
    for (const Probe& p : probes) EXPECT_TRUE(p.expect(shot.at(p.x, p.y))) << p.what << ": " << shot.at(p.x, p.y);
}

struct AlignCase {
    const char* alignment;
    float low, high;  // where the ink's mean x may lie, as a fraction of the box
};

void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.alignment; }

class ScreenshotText : public ::testing::TestWithParam<AlignCase> {};

// Splits the dark pixels into those inside the label's box and those outside, then places the mean
// x of the inside ones along the box's width.
TEST_P(ScreenshotText, ALabelDrawsInsideItsBoxOnItsSide) {
    ScreenshotScene scene(R"({"name": "Label", "components": [
        {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [40, 60], "offsetMax": [280, 120]},
        {"class": "Text", "text": "Hi", "fontSize": 40, "color": [0, 0, 0, 1], "alignment": ")" +
                          std::string(GetParam().alignment) + R"("}]})");
    ASSERT_TRUE(scene.booted()) << (scene.logs().empty() ? "" : scene.logs().front());
    const PngPixels shot = scene.shoot();
    std::vector<int> inkX;
    int outside = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (!shot.at(x, y).dark()) continue;
            if (x >= 40 && x < 280 && y >= 60 && y < 120) inkX.push_back(x);
            else ++outside;
        }
    // Has to stop the test here: the mean below divides by this count.
    ASSERT_GT(inkX.size(), 100u) << "the label left almost no ink";
    EXPECT_EQ(outside, 0);
    const float meanX = static_cast<float>(std::accumulate(inkX.begin(), inkX.end(), 0LL)) / static_cast<float>(inkX.size());
    // The box starts at x 40 and is 240 wide, so a mean of 160 gives 0.5, its middle.
    const float along = (meanX - 40) / 240;
    EXPECT_GT(along, GetParam().low);
    EXPECT_LT(along, GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(Alignments, ScreenshotText,
                         ::testing::Values(AlignCase{"left", 0.0f, 0.2f}, AlignCase{"center", 0.4f, 0.6f},
                                           AlignCase{"right", 0.8f, 1.0f}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.alignment); });

TEST(Screenshot, AStrokeIsThickRoundCappedAndRunsFromItsStartColourToItsEndColour) {
    ScreenshotScene scene(R"({"name": "Pen", "components": [{"class": "Sketch"}]})");
    ASSERT_TRUE(scene.booted());
    // A bend: along y = 40 from x 40 to 200, then up to y 140. 12 pixels wide.
    scene.engine().find("Pen")->get<Sketch>()->items = {
        // The sketch's items are drawing commands set directly, so no layout stands between these
        // coordinates and the shot.
        DrawLine{{{40, 40}, {200, 40}, {200, 140}}, 12, {1, 0, 0, 1}, {0, 0, 1, 1}}};
    const PngPixels shot = scene.shoot();

    // The end probes sit 2 pixels inside the stroke's end points, where the blend has moved by
    // less than a hundredth.
    const Rgba start = shot.at(42, 40), corner = shot.at(200, 40), end = shot.at(200, 138);
    EXPECT_TRUE(start.r > 220 && start.b < 40) << "start " << start;
    EXPECT_TRUE(end.b > 220 && end.r < 40) << "end " << end;
    // Halfway along the length (160 of 260 pixels is at the corner): a mix of the two.
    EXPECT_NEAR(corner.r, 255 * 100 / 260, 12) << "corner " << corner;
    // The colour follows the length drawn, not the number of points: 160 / 260 of the way gives
    // blue 156 and leaves red 98. Blending by point would give about 127 for both.
    EXPECT_NEAR(corner.b, 255 * 160 / 260, 12) << "corner " << corner;

    // Half the width is 6: y 45 is 5 from the centre line, y 48 is 8 from it.
    EXPECT_FALSE(shot.at(120, 45).white()) << "within the half width";
    EXPECT_TRUE(shot.at(120, 48).white()) << "beyond the half width";
    EXPECT_FALSE(shot.at(35, 40).white()) << "the round cap reaches past the first point";
    // This pixel is 6 left of and 5 above the first point, about 7.8 away and so outside a radius
    // of 6, though a square cap would cover it.
    EXPECT_TRUE(shot.at(34, 45).white()) << "a square cap would fill the corner " << shot.at(34, 45);
    // 4 right of and 4 below the bend is about 5.7 away, inside the radius of 6; the next probe,
    // at 5 and 6, is about 7.8 away.
    EXPECT_FALSE(shot.at(204, 36).white()) << "the round join fills the outer corner";
    EXPECT_TRUE(shot.at(205, 34).white()) << "a mitre would reach this far " << shot.at(205, 34);
}

TEST(Screenshot, PicturesAndLabelsShowOnlyWhatLiesInsideTheirClip) {
    ScreenshotScene scene(R"({"name": "Pen", "components": [{"class": "Sketch"}]})");
    ASSERT_TRUE(scene.booted());
    const Picture* picture = scene.engine().assets().picture("red");
    // Covers x 60 to 260. The first picture runs from x 20 to 120 and is cut at 60, so the probes
    // at 40 and 80 fall on either side of the cut.
    const Rect viewport{60, 0, 200, 180};
    DrawText label{"WWWWWW", "ui", 40, {0, 0, 0, 1}, {0, 100, 320, 60}, TextAlign::Left, viewport};
    // The order matters: the last picture, x 270 to 310, lies wholly outside the viewport and
    // follows two clipped items, so it would vanish if their clip stayed in force.
    scene.engine().find("Pen")->get<Sketch>()->items = {DrawPicture{picture, {20, 20, 100, 60}, 0, {}, false, viewport},
                                                        label, DrawPicture{picture, {270, 20, 40, 60}, 0, {}, false, {}}};
    const PngPixels shot = scene.shoot();
    EXPECT_TRUE(shot.at(40, 50).white()) << "cut off left of the clip: " << shot.at(40, 50);
    EXPECT_TRUE(red(shot.at(80, 50))) << shot.at(80, 50);
    EXPECT_TRUE(red(shot.at(290, 50))) << "an item without a clip is whole again: " << shot.at(290, 50);
    int inkLeftOfClip = 0, inkInClip = 0;
    // Only the label's rows are scanned; the pictures end at y 80. The conditional picks one of
    // the two counters, and the increment applies to that one.
    for (int y = 100; y < 160; ++y)
        for (int x = 0; x < 320; ++x)
            if (shot.at(x, y).dark()) ++(x < 60 ? inkLeftOfClip : inkInClip);
    EXPECT_EQ(inkLeftOfClip, 0);
    // Without this, a label that was not drawn at all would pass the check above.
    EXPECT_GT(inkInClip, 100);
}

// The ink's leftmost and rightmost columns and the rows it covers, in the label's box.
struct Ink {
    // The bounds are inclusive and start inverted, so a box without ink comes back with right less
    // than left.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
// x1 and y1 are exclusive.
Ink inkIn(const PngPixels& shot, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.at(x, y).dark()) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(Screenshot, ALabelSitsInItsBoxAsAlignedOnOneLineOrWrapped) {
    struct Case {
        const char* text;
        TextAlign align;
        // Decides both the height expected of the ink and how far from the centre it may lie.
        bool wraps;
    };
    const Case cases[] = {
        {"Toys", TextAlign::Left, false},
        {"Toys", TextAlign::Center, false},
        {"Toys", TextAlign::Right, false},
        {"Apples and pears and plums", TextAlign::Center, true},
        {"Two\nlines", TextAlign::Center, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + ", aligned " + std::to_string(static_cast<int>(c.align)));
        ScreenshotScene scene(R"({"name": "Pen", "components": [{"class": "Sketch"}]})");
        ASSERT_TRUE(scene.booted());
        // A box 280 wide and 120 high, from x = 20 (the shot's rows run top down: y 30 to 150).
        scene.engine().find("Pen")->get<Sketch>()->items = {
            DrawText{c.text, "ui", 30, {0, 0, 0, 1}, {20, 30, 280, 120}, c.align, {}}};
        // Scans the whole shot rather than the label's box, so that ink spilling over the sides is
        // caught by the limits below.
        const Ink ink = inkIn(scene.shoot(), 0, 0, 320, 180);
        ASSERT_GE(ink.right, ink.left) << "no ink";
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, 300);
        if (c.align == TextAlign::Left) {
            // Allows 6 pixels for the blank margin a glyph may carry beside its ink.
            EXPECT_LE(ink.left, 26) << ink.left;
        } else if (c.align == TextAlign::Right) {
            EXPECT_GE(ink.right, 294) << ink.right;
        } else {
            // A wrapped line is centred with the space it broke at, a few pixels off.
            EXPECT_NEAR((ink.left + ink.right) / 2, 160, c.wraps ? 10 : 4) << ink.left << ".." << ink.right;
        }
        const int rows = ink.bottom - ink.top + 1;
        if (c.wraps) {
            EXPECT_GT(rows, 50) << "two lines of a 30 px font";
        } else {
            EXPECT_LT(rows, 40) << "one line";
        }
        // The box's middle is 30 + 120 / 2 = 90. The slack is there because letters do not fill
        // their line evenly above and below.
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 90, 8) << "centred in the box's height";
    }
}

TEST(Screenshot, AnUnwritableFileIsReportedNamingIt) {
    ScreenshotScene scene(R"({"name": "Empty"})");
    ASSERT_TRUE(scene.booted());
    // Calls the renderer directly, since shoot() would turn the false result into an exception.
    // The directory does not exist, so the file cannot be created.
    EXPECT_FALSE(renderScreenshot(scene.engine(), "/nonexistent-dir/shot.png"));
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(scene.logs().empty());
    EXPECT_NE(scene.logs().back().find("/nonexistent-dir/shot.png"), std::string::npos) << scene.logs().back();
}

}  // namespace
}  // namespace platform::testing
