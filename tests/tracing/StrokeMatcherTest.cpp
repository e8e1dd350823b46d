// SPDX-License-Identifier: GPL-3.0-or-later
// The judging of traced lines, on the strokes the content build made for the real glyphs: a line
// along each stroke in order earns the star; the same lines backwards, in another order, beside the
// glyph or as a scribble over the screen earn none. Points are the template picture's own pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "../backend/headless/ContentBuild.h"
#include "platform/core/Assets.h"
#include "tracing/StrokeMatcher.h"

namespace pipit::testing {
namespace {

using platform::Vec2;
using Polyline = StrokeMatcher::Polyline;

// The catalogue is loaded on the first call and kept in a function-local static, so glyph cases
// run in one process share a single load. It is handed out by const reference and lasts until the
// program ends.
const platform::AssetCatalog& shippedAssets() {
    static const platform::AssetCatalog catalog = [] {
        platform::AssetCatalog c;
        c.load(PIPIT_ASSETS_DIR);
        return c;
    }();
    return catalog;
}

struct Glyph {
    const char* picture;
    // SetUp compares this with the strokes in the loaded model before a test body runs.
    size_t strokes;  // what the model holds, so a model that lost a stroke is seen
};

// GoogleTest finds this by argument-dependent lookup and names the glyph in its messages; without
// it the parameter would be printed as raw bytes.
void PrintTo(const Glyph& g, std::ostream* out) { *out << g.picture; }

// A finger's line along a stroke: a point every 6 pixels, wobbling across it by `wobble` pixels.
Polyline traced(const Polyline& stroke, float wobble = 0, Vec2 shift = {}) {
    Polyline out;
    // The second half of the condition lets a stroke of one point run once, with both ends the
    // same; the push after the loop then gives that point again, as a tap would. A stroke must
    // hold at least one point, because back() is read at the end.
    for (size_t i = 0; i + 1 < stroke.size() || (stroke.size() == 1 && i == 0); ++i) {
        const Vec2 a = stroke[i], b = stroke.size() == 1 ? stroke[0] : stroke[i + 1];
        const Vec2 d = b - a;
        const float len = d.length();
        // The segment's direction turned by a quarter and scaled to length 1. Two equal points
        // have no direction, so they get a zero vector instead of a division by zero.
        const Vec2 across = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{};
        // A segment of 200 pixels gives 33 steps of about 6.06 pixels; one of 4 pixels would give
        // 0 and is raised to 1, so its start is still drawn. The segment's end is left to the next
        // segment.
        const int steps = std::max(1, static_cast<int>(len / 6));
        for (int k = 0; k < steps; ++k) {
            const Vec2 p = a + d * (static_cast<float>(k) / static_cast<float>(steps));
            // The sine runs on the number of points so far, not on k, so the wave carries on over
            // the corners of a stroke. At the first point it is sin(0), so the line begins exactly
            // on the stroke's start however large the wobble.
            out.push_back(p + across * (wobble * std::sin(static_cast<float>(out.size()) * 0.5f)) + shift);
        }
    }
    // The last point carries the shift but no wobble, so the line also ends exactly where the
    // stroke does.
    out.push_back(stroke.back() + shift);
    return out;
}

// Lines come out in the model's order, which the order test depends on when it reverses them.
std::vector<Polyline> tracedAll(const std::vector<Polyline>& model, float wobble = 0, Vec2 shift = {}) {
    std::vector<Polyline> out;
    for (const auto& s : model) out.push_back(traced(s, wobble, shift));
    return out;
}

// A zig-zag over a whole 16:9 screen about the template, as one line or in `pieces`.
std::vector<Polyline> zigzag(int pieces) {
    std::vector<Polyline> out(static_cast<size_t>(pieces));
    const int rows = 24;
    // Both ends are included, so 25 rows are drawn, from y = -120 to 632. With x from -300 to 812
    // the scribble is centred on (256, 256), the middle of a 512 picture.
    for (int r = 0; r <= rows; ++r) {
        const float y = -120 + 752.0f * static_cast<float>(r) / rows;
        auto& line = out[static_cast<size_t>(r * pieces / (rows + 1))];
        // Odd rows run from right to left, so a row starts on the side where the one before it
        // ended and a joined line has no long jump back.
        for (float x = -300; x <= 812; x += 8) line.push_back({r % 2 ? 812 - (x + 300) : x, y});
    }
    return out;
}

class StrokeMatcherGlyph : public ::testing::TestWithParam<Glyph> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so missing content is
        // reported as such and not as strokes judged wrongly.
        ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
        const auto* picture = shippedAssets().picture(GetParam().picture);
        ASSERT_NE(picture, nullptr);
        model_ = picture->strokes;
        // The longer edge is the scale handed to the matcher, and band() turns its fraction into
        // pixels with the same value.
        side_ = static_cast<float>(std::max(picture->width, picture->height));
        ASSERT_EQ(model_.size(), GetParam().strokes);
    }
    // No memory is passed, so the answer depends on nothing judged before; the memory test uses
    // this as its yardstick.
    StrokeMatcher::Result judge(const std::vector<Polyline>& drawn) const {
        return StrokeMatcher::judge(model_, drawn, side_);
    }
    float band() const { return StrokeMatcher::kBand * side_; }

    std::vector<Polyline> model_;
    float side_ = 0;
};

TEST_P(StrokeMatcherGlyph, TracedAlongItsStrokesInOrderEarnsTheStarEvenWithAWobble) {
    for (float wobble : {0.0f, 0.5f * band()}) {
        SCOPED_TRACE("wobble " + std::to_string(wobble));
        const auto result = judge(tracedAll(model_, wobble));
        EXPECT_EQ(result.done, static_cast<int32_t>(model_.size()));
        EXPECT_TRUE(result.star);
    }
}

TEST_P(StrokeMatcherGlyph, EachStrokeTicksInTurnAndTheStarComesOnlyWithTheLast) {
    std::vector<Polyline> drawn;
    for (size_t i = 0; i < model_.size(); ++i) {
        // The list grows by one line a pass and is judged whole each time: for a glyph of two
        // strokes, done is 1 without the star, then 2 with it.
        drawn.push_back(traced(model_[i]));
        const auto result = judge(drawn);
        EXPECT_EQ(result.done, static_cast<int32_t>(i + 1));
        EXPECT_EQ(result.star, i + 1 == model_.size());
    }
}

TEST_P(StrokeMatcherGlyph, TheSameLinesBackwardsTickNoStrokeButADot) {
    auto drawn = tracedAll(model_);
    for (size_t i = 0; i < drawn.size(); ++i) {
        std::reverse(drawn[i].begin(), drawn[i].end());
        // A stroke no longer than the band counts as a dot: both its ends lie so close together
        // that direction cannot be told.
        const bool dot = StrokeMatcher::length(model_[i]) <= band();
        // Each line is set against its own stroke alone, so only the direction is tested here and
        // not the order.
        EXPECT_EQ(StrokeMatcher::ticks(model_[i], drawn[i], side_), dot) << "stroke " << i + 1;
    }
    EXPECT_FALSE(judge(drawn).star);
}

TEST_P(StrokeMatcherGlyph, TheSameLinesInAnotherOrderDoNotEarnTheStar) {
    if (model_.size() < 2) GTEST_SKIP() << "one stroke: no order to get wrong";
    auto drawn = tracedAll(model_);
    std::reverse(drawn.begin(), drawn.end());
    const auto result = judge(drawn);
    // The bound is the full count and not zero, since the first stroke's own line is still among
    // those drawn and may tick.
    EXPECT_LT(result.done, static_cast<int32_t>(model_.size()));
    EXPECT_FALSE(result.star);
}

TEST_P(StrokeMatcherGlyph, TheSameLinesShiftedByTwiceTheBandTickNothing) {
    const float off = 2 * band();
    // The diagonal is scaled by 0.7071 in x and y, so all five shifts have the same length of two
    // bands.
    for (Vec2 shift : {Vec2{off, 0}, Vec2{-off, 0}, Vec2{0, off}, Vec2{0, -off}, Vec2{off * 0.7071f, off * 0.7071f}}) {
        SCOPED_TRACE("shift " + std::to_string(shift.x) + ", " + std::to_string(shift.y));
        const auto result = judge(tracedAll(model_, 0, shift));
        EXPECT_EQ(result.done, 0);
        EXPECT_FALSE(result.star);
    }
}

TEST_P(StrokeMatcherGlyph, AZigZagOverTheScreenEarnsNothingNorDoesItAfterAGoodTrace) {
    for (int pieces : {1, 5, 25}) {
        SCOPED_TRACE(std::to_string(pieces) + " pieces");
        const auto alone = judge(zigzag(pieces));
        EXPECT_FALSE(alone.star);
        EXPECT_LT(alone.done, static_cast<int32_t>(model_.size()));
        auto drawn = tracedAll(model_);
        // The scribble comes after a complete trace, so every stroke has had its line and only the
        // extra ink can hold back the star.
        for (auto& line : zigzag(pieces)) drawn.push_back(line);
        const auto after = judge(drawn);
        EXPECT_EQ(after.done, static_cast<int32_t>(model_.size())) << "the good lines still tick";
        EXPECT_FALSE(after.star) << "but ink all over the screen withholds the star";
    }
}

TEST_P(StrokeMatcherGlyph, AMemoryOfLinesJudgedGivesWhatAFreshJudgementGives) {
    // Lines begun, grown, taken back and drawn anew, as a finger and the undo button do.
    std::vector<std::vector<Polyline>> states;
    std::vector<Polyline> drawn;
    for (const auto& stroke : model_) {
        const Polyline line = traced(stroke);
        // Takes about four snapshots of a growing line: 40 points give lengths 1, 11, 21 and 31,
        // and the whole line is added below. The floor of 1 keeps the loop moving for lines under
        // four points.
        for (size_t n = 1; n <= line.size(); n += std::max<size_t>(1, line.size() / 4)) {
            auto growing = drawn;
            growing.emplace_back(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n));
            states.push_back(growing);
        }
        drawn.push_back(line);
        states.push_back(drawn);
    }
    // The newest line taken back; for a glyph of one stroke this is an empty drawing.
    states.push_back({drawn.begin(), drawn.end() - 1});
    auto shifted = drawn;
    // The number of lines stays the same while the first one changes, so a memory that looked at
    // the count alone would give a stale answer.
    shifted.front() = traced(model_.front(), 0, {3 * band(), 0});
    states.push_back(shifted);
    states.push_back(drawn);
    // One memory serves all the states in turn, so each is judged with what the earlier ones left
    // in it. The order of the states is therefore part of the test.
    StrokeMatcher::Memory memory;
    for (size_t i = 0; i < states.size(); ++i) {
        const auto remembered = StrokeMatcher::judge(model_, states[i], side_, &memory);
        const auto fresh = judge(states[i]);
        EXPECT_EQ(remembered.done, fresh.done) << "state " << i;
        EXPECT_EQ(remembered.star, fresh.star) << "state " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, StrokeMatcherGlyph,
    ::testing::Values(Glyph{"tracing/letters/A", 3}, Glyph{"tracing/letters/B", 2}, Glyph{"tracing/letters/O", 1},
                      Glyph{"tracing/letters/S", 1}, Glyph{"tracing/letters/k", 2}, Glyph{"tracing/letters/W", 1},
                      Glyph{"tracing/letters/i", 2}, Glyph{"tracing/numbers/1", 2}, Glyph{"tracing/numbers/4", 2},
                      Glyph{"tracing/numbers/8", 1}, Glyph{"tracing/numbers/10", 3}),
    [](const ::testing::TestParamInfo<Glyph>& info) {
        // Test names may not hold a slash, so only the last part of the path is kept, with a
        // prefix: tracing/letters/k becomes Smallk and tracing/numbers/10 becomes Number10.
        std::string name = info.param.picture;
        name = name.substr(name.rfind('/') + 1);
        return (std::string(info.param.picture).find("letters") != std::string::npos
                    ? (std::isupper(static_cast<unsigned char>(name[0])) ? "Capital" : "Small")
                    : "Number") +
               name;
    });

// ---- The rules of one stroke, on a plain line 200 pixels long in a 512 picture ------------------

struct LineCase {
    const char* name;
    Polyline line;
    bool ticks;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class StrokeMatcherLine : public ::testing::TestWithParam<LineCase> {};

// At 200 pixels long, 1 percent of the bar is 2 pixels, which makes the cases easy to check:
// ending at x = 306 covers 75 percent, ending at 336 covers 90.
const Polyline kBar{{156, 256}, {356, 256}};

TEST_P(StrokeMatcherLine, TicksOnlyALineBegunAtTheStartRunItsWayInTheBandAndMostOfItsLength) {
    EXPECT_EQ(StrokeMatcher::ticks(kBar, GetParam().line, 512), GetParam().ticks);
}

// The cases come in pairs about a limit: a start 60 pixels along ticks and 72 does not; 40 pixels
// aside ticks and 50 does not. Going back over the bar after reaching its end is allowed, while
// leaving it for a far point is not.
INSTANTIATE_TEST_SUITE_P(
    Rules, StrokeMatcherLine,
    ::testing::Values(LineCase{"AlongIt", {{156, 256}, {356, 256}}, true},
                      LineCase{"InTwoLongJumps", {{160, 256}, {260, 250}, {352, 258}}, true},
                      LineCase{"BegunJustInsideTheStartCircle", {{156 + 60, 256}, {356, 256}}, true},
                      LineCase{"BegunOutsideTheStartCircle", {{156 + 72, 256}, {356, 256}}, false},
                      LineCase{"WithinTheBandAllAlong", {{156, 256 + 40}, {356, 256 + 40}}, true},
                      LineCase{"OutsideTheBandAllAlong", {{156, 256 + 50}, {356, 256 + 50}}, false},
                      LineCase{"StoppedAtThreeQuarters", {{156, 256}, {306, 256}}, false},
                      LineCase{"StoppedAtNineTenths", {{156, 256}, {336, 256}}, true},
                      LineCase{"Backwards", {{356, 256}, {156, 256}}, false},
                      LineCase{"ThereAndBackAgain", {{156, 256}, {356, 256}, {156, 256}}, true},
                      LineCase{"AlongItThenFarAway", {{156, 256}, {356, 256}, {356, 500}}, false},
                      LineCase{"ATapOnTheStart", {{156, 256}, {156, 256}}, false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(StrokeMatcher, ADotTicksWithATapOnItAndNotWithATapBesideIt) {
    // Two equal points make a stroke of length 0. The accepted taps stay within 10 pixels of it in
    // x and y, the second being a small smear; the refused one is 80 pixels away.
    const Polyline dot{{256, 120}, {256, 120}};
    EXPECT_TRUE(StrokeMatcher::ticks(dot, {{262, 126}, {262, 126}}, 512));
    EXPECT_TRUE(StrokeMatcher::ticks(dot, {{256, 120}, {266, 130}}, 512));
    EXPECT_FALSE(StrokeMatcher::ticks(dot, {{256, 200}, {256, 200}}, 512));
}

TEST(StrokeMatcher, NoModelNoStarAndNoLinesNothingTicked) {
    // With no strokes, "all are ticked" would hold for an empty model, so the star needs this case
    // of its own.
    EXPECT_FALSE(StrokeMatcher::judge({}, {{{1, 1}, {2, 2}}}, 512).star);
    const auto none = StrokeMatcher::judge({kBar}, {}, 512);
    EXPECT_EQ(none.done, 0);
    EXPECT_FALSE(none.star);
}

}  // namespace
}  // namespace pipit::testing
