// SPDX-License-Identifier: GPL-3.0-or-later
// The tracing screens' layout at the screen shapes a child's device has: the key strip never shows
// a key cut in two, at rest or after a drag, and says when more keys lie beyond its ends; held
// upright, the template and the buttons keep a size a finger can use, and turning back restores
// the wide layout.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../shell/ActivityScreenHarness.h"
#include "platform/ui/UiTree.h"

namespace pipit::testing {
namespace {

using platform::Rect;

struct Shape {
    const char* name;
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }

// The strip's name is also the stem of its parts: the visible window ends in View, and the hints
// at its two ends in Back and More.
struct Strip {
    const char* scene;
    const char* strip;
    std::vector<std::string> keys;
};

// Builds KeyA to KeyZ in strip order, 26 names.
Strip capitals() {
    Strip s{"AlphabetTracing", "UpperCaseScroller", {}};
    for (char c = 'A'; c <= 'Z'; ++c) s.keys.push_back(std::string("Key") + c);
    return s;
}

Strip numbers() {
    Strip s{"NumbersTracing", "NumberButtons", {}};
    for (int n = 1; n <= 10; ++n) s.keys.push_back("Key" + std::to_string(n));
    return s;
}

// Half a pixel of slack on each edge absorbs rounding in the layout: a key starting at 99.6 still
// counts as inside a view starting at 100.
bool inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting there are apart.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class TracingLayoutTest : public ActivityScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    platform::Harness& opened(const char* scene) {
        Options o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        auto& h = harnessWith(o);
        h.start(scene);
        // The same wait as in the other tracing tests, long enough for the introduction's cover to
        // lift, so swipes and taps reach the strip.
        h.wait(5.5);
        return h;
    }
    // The object must exist, as the pointer found is not checked.
    Rect rectOf(const std::string& name) { return h_->ui().screenRectOf(*h_->engine().find(name)); }
    // The keys seen, each checked to be seen whole; their count.
    int wholeKeysShown(const Strip& s) {
        const Rect view = rectOf(std::string(s.strip) + "View");
        int seen = 0;
        for (const auto& key : s.keys) {
            const Rect r = rectOf(key);
            // Keys scrolled fully out of the window are passed over; one that shows in part goes
            // on to the check and fails it, but is still counted.
            if (!overlaps(r, view)) continue;
            EXPECT_TRUE(inside(r, view)) << key << " is cut by the strip's edge";
            ++seen;
        }
        return seen;
    }
    // An object that cannot be found counts as not active, so a hint may be either absent or
    // switched off.
    bool active(const std::string& name) {
        auto* o = h_->engine().find(name);
        return o && o->activeInHierarchy();
    }
};

TEST_P(TracingLayoutTest, TheLetterStripShowsWholeKeysAtRestAfterDragsAndPagesAndHintsAtWhatLiesBeyond) {
    auto& h = opened("AlphabetTracing");
    const Strip s = capitals();
    const int shown = wholeKeysShown(s);
    ASSERT_GE(shown, 4);
    // The hint and drag checks below need keys beyond the end, so a strip that fits whole stops
    // the test here.
    ASSERT_LT(shown, 26) << "every shape here is too narrow for 26 keys";
    EXPECT_FALSE(active("UpperCaseScrollerBack"));
    EXPECT_TRUE(active("UpperCaseScrollerMore"));
    const Rect view = rectOf("UpperCaseScrollerView");
    const float y = view.y + view.height / 2;
    // Drags are fractions of the window's width, starting at 0.7 of it: -0.37 ends at 0.33. The
    // last goes far past the left edge and brings the row to its end, which the checks after the
    // loop rely on, so it has to stay last.
    for (float drag : {-0.37f, -0.61f, 0.22f, -3.0f}) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        h.swipe({view.x + view.width * 0.7f, y}, {view.x + view.width * (0.7f + drag), y}, 0.4);
        h.wait(6);  // the glide dies down, and the row eases onto a key
        // The same count as at rest shows that the row stopped on a key, with no half key at
        // either edge.
        EXPECT_EQ(wholeKeysShown(s), shown);
    }
    EXPECT_TRUE(active("UpperCaseScrollerBack")) << "at the end: keys lie back";
    EXPECT_FALSE(active("UpperCaseScrollerMore"));
    EXPECT_TRUE(inside(rectOf("KeyZ"), view));
    h.tap("UpperCaseScrollerBack");
    h.wait(0.5);
    EXPECT_EQ(wholeKeysShown(s), shown);
    // KeyZ was whole in the window before the tap, so its leaving shows that the row moved.
    EXPECT_FALSE(inside(rectOf("KeyZ"), view)) << "a page back";
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

TEST_P(TracingLayoutTest, TheNumberStripIsWholeAndHintsOnlyWhenItScrolls) {
    opened("NumbersTracing");
    const Strip s = numbers();
    const int shown = wholeKeysShown(s);
    // Ties the hint to the count: at a shape where all ten keys fit there must be no hint, and
    // with nine or fewer there must be one.
    EXPECT_EQ(active("NumberButtonsMore"), shown < 10);
    EXPECT_FALSE(active("NumberButtonsBack"));
}

TEST_P(TracingLayoutTest, TheTemplateAndButtonsKeepAFingersSizeAndDoNotOverlap) {
    opened("AlphabetTracing");
    // Sizes are measured against the shorter edge, so a turned screen is held to the same limits.
    // At 1280 by 720 the template must be at least 288 pixels high and a button about 50 wide.
    const float side = static_cast<float>(std::min(GetParam().width, GetParam().height));
    const Rect templ = rectOf("TracingTemplate");
    EXPECT_GE(templ.height, 0.4f * side);
    // KeyA stands for the keys of the strip, at rest with its first key showing.
    const std::vector<std::string> buttons{"PreviousButton", "NextButton", "UndoButton", "YellowButton", "RedButton",
                                           "BlueButton", "GreenButton", "MagentaButton", "BlackButton", "KeyA"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect r = rectOf(buttons[i]);
        EXPECT_GE(r.width, 0.07f * side) << buttons[i] << " is a drop, not a button";
        EXPECT_TRUE(inside(r, {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}))
            << buttons[i];
        // Starting at i + 1 checks each pair once, 45 pairs for the ten names.
        for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(overlaps(r, rectOf(buttons[j]))) << buttons[i] << ", " << buttons[j];
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TracingLayoutTest,
                         ::testing::Values(Shape{"Wide16x9", 1280, 720}, Shape{"Phone20x9", 2400, 1080},
                                           Shape{"Tablet4x3", 2048, 1536}, Shape{"TabletUpright", 800, 1280}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

class TracingTurnTest : public ActivityScreenTest {};

TEST_F(TracingTurnTest, TurningUprightAndBackTakesThePortraitLayoutAndThenTheWideOneAgain) {
    Options o;
    o.width = 1280;
    o.height = 720;
    auto& h = harnessWith(o);
    h.start("AlphabetTracing");
    h.wait(5.5);
    // Looks the object up and measures it at each call, so the same line gives the rectangle
    // before and after a turn.
    auto rect = [&](const char* name) { return h.ui().screenRectOf(*h.engine().find(name)); };
    // Taken as values before the turn; they are the measure for the return to the wide layout.
    const Rect wideUndo = rect("UndoButton");
    const Rect wideTemplate = rect("TracingTemplate");
    h.engine().screen().resize(720, 1280);
    // The layout is read only after two frames have run at the new size.
    h.frames(2);
    EXPECT_TRUE(h.inspect("PortraitLayout")["portrait"].get<bool>());
    // With y growing upward, this is the button's top edge: above the bottom of the screen and, in
    // the next check, below the template's lower edge.
    EXPECT_GT(rect("UndoButton").y + rect("UndoButton").height, 0);
    EXPECT_LT(rect("UndoButton").y + rect("UndoButton").height, rect("TracingTemplate").y) << "under the template";
    h.engine().screen().resize(1280, 720);
    h.frames(2);
    EXPECT_FALSE(h.inspect("PortraitLayout")["portrait"].get<bool>());
    // Compared exactly, without slack, so a layout that drifted a little with each turn would
    // fail.
    EXPECT_EQ(rect("UndoButton"), wideUndo);
    EXPECT_EQ(rect("TracingTemplate"), wideTemplate);
}

}  // namespace
}  // namespace pipit::testing
