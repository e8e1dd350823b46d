// SPDX-License-Identifier: GPL-3.0-or-later
// Tracing on the shipped screens, through the harness's finger: the strokes the checker lays out
// on screen, the start dot and arrow that move on as each stroke is ticked, the star with its chime
// and praise once the glyph is traced, undo taking a tick back, another glyph starting afresh, and
// the glyphs earned remembered in the preferences and starred on their keys.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../shell/ActivityScreenHarness.h"
#include "common/PrefKeys.h"
#include "platform/store/PreferenceStore.h"
#include "tracing/TraceChecker.h"

namespace pipit::testing {
namespace {

using platform::Vec2;

// One row describes one tracing screen, so the tests below run unchanged on letters and numbers.
// The key names also give the names of the stars on them: KeyA has KeyAStar.
struct Screen {
    const char* scene;
    const char* bank;
    // The entry holding the glyphs earned, as a list parted by commas.
    const char* preference;
    const char* firstKey;   // the key of the first template
    const char* otherKey;   // a key of another template
};

const Screen kLetters{"AlphabetTracing", "AlphabetAudioManager", prefs::kTracedLetters, "KeyA", "KeyB"};
const Screen kNumbers{"NumbersTracing", "NumbersAudioManager", prefs::kTracedNumbers, "Key1", "Key2"};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.scene; }

struct Size {
    int width, height;
};

class TraceCheckerTest : public ActivityScreenTest {
protected:
    // Starts the screen at the given size and hands back the harness with the first template ready
    // to trace. The glyphs in `earned` take the form the preference stores, such as "b,C".
    platform::Harness& opened(const Screen& screen, Size size = {1280, 720}, const std::string& earned = {}) {
        Options o;
        o.width = size.width;
        o.height = size.height;
        auto& h = harnessWith(o);
        // Written before the start, so the screen finds the earlier stars when it loads.
        if (!earned.empty()) h.prefs().setString(screen.preference, earned);
        h.start(screen.scene);
        h.wait(5.5);  // the introduction's cover has lifted
        return h;
    }
    // A copy of the fields at this moment; it has to be asked for again after each action.
    nlohmann::json checker() { return h_->inspect("TraceChecker"); }
    std::vector<std::vector<Vec2>> strokes() {
        std::vector<std::vector<Vec2>> out;
        // Kept in a variable so the JSON outlives the loop over it; looping over a part of the
        // temporary would leave a dangling reference.
        const auto fields = checker();
        for (const auto& s : fields["strokes"]) {
            auto& points = out.emplace_back();
            // These are screen coordinates, so they can go straight to the harness's finger.
            for (const auto& p : s) points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        return out;
    }
    // The first point is both pressed and moved to, which adds no distance. The stroke must not be
    // empty, because front() is read.
    void trace(const std::vector<Vec2>& stroke) {
        h_->press(stroke.front());
        for (const Vec2& p : stroke) h_->move(p);
        h_->release();
    }
    // The object found is dereferenced unchecked, so it must exist. The start dot, for one, cannot
    // be found while a finger draws.
    Vec2 centreOf(const std::string& object) { return h_->ui().screenRectOf(*h_->engine().find(object)).center(); }
};

// The shared fixture is already a test class, so the parameter is added through WithParamInterface
// rather than TestWithParam, which would bring in a second test base.
class TraceCheckerScreens : public TraceCheckerTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(TraceCheckerScreens, TracingEachStrokeMovesTheGuideOnAndTheLastEarnsTheStarChimeAndPraise) {
    const Screen& screen = GetParam();
    auto& h = opened(screen);
    const auto model = strokes();
    ASSERT_FALSE(model.empty());
    for (size_t i = 0; i < model.size(); ++i) {
        SCOPED_TRACE("stroke " + std::to_string(i + 1));
        EXPECT_EQ(checker()["done"], static_cast<int>(i));
        // Fatal, because centreOf on the next line needs the dot to be there.
        ASSERT_TRUE(active("StartDot"));
        const Vec2 dot = centreOf("StartDot");
        EXPECT_NEAR(dot.x, model[i].front().x, 1.5) << "the dot marks where the next stroke starts";
        EXPECT_NEAR(dot.y, model[i].front().y, 1.5);
        EXPECT_FALSE(checker()["starred"].get<bool>());
        // Written out instead of calling trace(), since the guides have to be looked at while the
        // finger is still down.
        h.press(model[i].front());
        for (const Vec2& p : model[i]) h.move(p);
        EXPECT_EQ(h.engine().find("StartDot"), nullptr) << "the guides step aside while the finger draws";
        h.release();
        // Runs a frame after the finger lifts, before the next pass looks for the dot at its new
        // place.
        h.frames(1);
    }
    EXPECT_EQ(checker()["done"], static_cast<int>(model.size()));
    EXPECT_TRUE(checker()["starred"].get<bool>());
    EXPECT_FALSE(active("StartDot"));
    EXPECT_FALSE(active("StrokeArrow"));
    // Read after the last stroke's extra frame, so the chime may carry a slightly earlier time;
    // the 0.02 seconds taken off below keep it in both lists.
    const double starred = now();
    EXPECT_TRUE(active("TraceStar"));
    h.wait(1);
    const auto clips = played(starred - 0.02);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().what, "TraceStar:TraceStar");
    const auto heard = said(screen.bank, starred - 0.02);
    // Exactly the chime and one praise, so a star given twice would show here.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].what, TraceChecker::kChime);
    EXPECT_NEAR(heard[1].t - heard[0].t, TraceChecker::kPraiseAfter, 0.02);
    // Any entry of the praise list will do, so the test does not depend on which one is picked.
    EXPECT_NE(std::find(TraceChecker::kPraise.begin(), TraceChecker::kPraise.end(), heard[1].what),
              TraceChecker::kPraise.end())
        << heard[1].what;
    // The scenes are compared as pointers, not as text. That works because the parameters are
    // copies of kLetters and kNumbers and keep their pointers.
    EXPECT_EQ(h.prefs().getString(screen.preference), screen.scene == kLetters.scene ? "A" : "1");
    EXPECT_TRUE(active(std::string(screen.firstKey) + "Star"));
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

TEST_P(TraceCheckerScreens, UndoTakesBackTheTickOfItsStrokeAndTheStarStaysGivenUntilAnotherGlyph) {
    const Screen& screen = GetParam();
    auto& h = opened(screen);
    const auto model = strokes();
    trace(model[0]);
    ASSERT_EQ(checker()["done"], 1);
    h.tap("UndoButton");
    EXPECT_EQ(checker()["done"], 0);
    // Starts again from the first stroke, because the undo above left the drawing empty.
    for (const auto& stroke : model) trace(stroke);
    ASSERT_TRUE(checker()["starred"].get<bool>());
    h.tap("UndoButton");
    // Ticks and star part ways here: with three strokes, done falls from 3 to 2 while the star
    // stays.
    EXPECT_EQ(checker()["done"], static_cast<int>(model.size()) - 1);
    EXPECT_TRUE(checker()["starred"].get<bool>()) << "a star once given stays for the glyph shown";
    EXPECT_TRUE(active("StartDot")) << "the stroke taken back is shown again";
    // Only a change of template clears all three: the star given, the ticks and the star shown.
    h.tap(screen.otherKey);
    EXPECT_FALSE(checker()["starred"].get<bool>());
    EXPECT_EQ(checker()["done"], 0);
    EXPECT_FALSE(active("TraceStar"));
    EXPECT_NE(strokes(), model) << "the strokes of the glyph now shown";
}

TEST_P(TraceCheckerScreens, AScribbleOverTheWholeTracingAreaEarnsNoStar) {
    const Screen& screen = GetParam();
    auto& h = opened(screen);
    // Zig-zags from the top of the area to the strip, between the two arrow buttons (a line that
    // runs onto a button stops there), one stroke a row.
    const int rows = 14;
    for (int row = 0; row < rows; ++row) {
        // y grows upward, so the rows go down from 640 to 172 in steps of 36.
        const float y = 640 - static_cast<float>(row) * 36;
        h.press({380, y});
        // Every other point lies 30 pixels lower: x = 380 gives 9, which is odd, and 420 gives 10.
        // The first move therefore already leaves the point pressed.
        for (float x = 380; x <= 900; x += 40) h.move({x, y - (static_cast<int>(x) / 40 % 2 ? 30.0f : 0.0f)});
        h.release();
    }
    // Without this, a finger held off by a button or a cover would pass the test by drawing
    // nothing.
    ASSERT_EQ(h.inspect("LineDrawer")["lineCount"], rows) << "every row was drawn";
    EXPECT_FALSE(checker()["starred"].get<bool>());
    EXPECT_TRUE(h.prefs().getString(screen.preference).empty());
}

TEST_P(TraceCheckerScreens, StarsEarnedBeforeShowOnTheirKeysAndANewOneIsAddedInTheOrderEarned) {
    const Screen& screen = GetParam();
    // A pointer comparison again, true for the copy of kLetters.
    const bool letters = screen.scene == kLetters.scene;
    auto& h = opened(screen, {1280, 720}, letters ? "b,C" : "4,10");
    EXPECT_TRUE(active(letters ? "KeyCStar" : "Key10Star"));
    EXPECT_FALSE(active(std::string(screen.firstKey) + "Star"));
    if (letters) {
        EXPECT_FALSE(active("KeyBStar")) << "b was earned, not B";
        h.tap("CaseSwitchButton");
        // Changing the template raises the cover for a second; a tap before it lifts would land on
        // the cover.
        h.wait(1.2);
        EXPECT_TRUE(active("KeybStar"));
        // Back to the capitals, so that the glyph traced next is A and not a.
        h.tap("CaseSwitchButton");
        h.wait(1.2);
    }
    // The strokes are read now, from the template shown at this point, and the new glyph goes to
    // the end of the list without sorting: "4,10" becomes "4,10,1".
    for (const auto& stroke : strokes()) trace(stroke);
    EXPECT_EQ(h.prefs().getString(screen.preference), letters ? "b,C,A" : "4,10,1");
    // Earned again: listed once.
    h.tap(screen.otherKey);
    h.wait(1.2);
    h.tap(screen.firstKey);
    h.wait(1.2);
    for (const auto& stroke : strokes()) trace(stroke);
    EXPECT_TRUE(checker()["starred"].get<bool>());
    EXPECT_EQ(h.prefs().getString(screen.preference), letters ? "b,C,A" : "4,10,1");
}

INSTANTIATE_TEST_SUITE_P(Screens, TraceCheckerScreens, ::testing::Values(kLetters, kNumbers),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.scene); });

// The strokes follow the template wherever the layout puts it, and tracing them earns the star at
// every screen shape.
class TraceCheckerSizes : public TraceCheckerTest, public ::testing::WithParamInterface<Size> {};

TEST_P(TraceCheckerSizes, TheStrokesLieOnTheTemplateAndTracingThemEarnsTheStar) {
    auto& h = opened(kLetters, GetParam());
    // The template's rectangle is read from the laid-out screen, so the check holds for each shape
    // without fixed positions.
    const auto box = h.ui().screenRectOf(*h.engine().find("TracingTemplate"));
    const auto model = strokes();
    // Fatal at the first point outside, as tracing misplaced strokes would say nothing about the
    // star.
    for (const auto& stroke : model)
        for (const Vec2& p : stroke) ASSERT_TRUE(box.contains(p)) << p.x << ", " << p.y;
    for (const auto& stroke : model) trace(stroke);
    EXPECT_TRUE(checker()["starred"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Screens, TraceCheckerSizes,
                         ::testing::Values(Size{1280, 720}, Size{2400, 1080}, Size{2048, 1536}, Size{800, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Gives names such as 1280x720, made of letters and digits only, as
                             // GoogleTest requires.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pipit::testing
