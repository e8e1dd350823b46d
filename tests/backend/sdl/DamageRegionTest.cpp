// The rectangles a frame repaints: touching or close ones merge, far ones stay apart, everything
// is cut to the target, and damage over most of the target, or in too many pieces, becomes all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "backend/sdl/DamageRegion.h"

namespace platform::testing {
namespace {

// One table row: the rectangles added in order to a 1000 by 800 target, and what must be left. The
// text in what also becomes the test's name.
struct Case {
    const char* what;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> expected;  // in any order
};
// GoogleTest finds this by its name and argument type, and so prints the description instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// Each rectangle becomes a text key and the sorted keys are compared, so order does not matter but
// duplicates do: a rectangle reported twice does not equal one reported once.
bool sameRects(std::vector<SDL_Rect> a, std::vector<SDL_Rect> b) {
    auto key = [](const SDL_Rect& r) { return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h); };
    std::vector<std::string> ka, kb;
    for (const auto& r : a) ka.push_back(key(r));
    for (const auto& r : b) kb.push_back(key(r));
    std::sort(ka.begin(), ka.end());
    std::sort(kb.begin(), kb.end());
    return ka == kb;
}

class Damage : public ::testing::TestWithParam<Case> {};

TEST_P(Damage, AddsUpToTheseRectangles) {
    DamageRegion region(1000, 800);
    for (const auto& r : GetParam().added) region.add(r);
    std::string got;
    for (const auto& r : region.rects())
        got += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h) + ")";
    EXPECT_TRUE(sameRects(region.rects(), GetParam().expected)) << got;
}

// Some rows rest on arithmetic. The cut one spans x -10 to 40 and y 790 to 840, which leaves 40 by
// 10 at (0, 790). The near pair merges across a gap of 10 pixels. The bridge covers x 30 to 110
// and so meets both 0 to 40 and 100 to 140, giving 0 to 140. 700 by 600 is 420000 of 800000
// pixels, just over half. The nine small squares cover very little, so only their number can make
// them the whole target.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damage,
    ::testing::Values(
        Case{"nothing", {}, {}},
        Case{"an empty rectangle", {{10, 10, 0, 20}}, {}},
        Case{"one rectangle", {{10, 20, 30, 40}}, {{10, 20, 30, 40}}},
        Case{"a rectangle reaching past the target is cut", {{-10, 790, 50, 50}}, {{0, 790, 40, 10}}},
        Case{"a rectangle wholly outside", {{1000, 0, 50, 50}}, {}},
        Case{"an element's old and new place side by side merge", {{100, 100, 50, 50}, {110, 100, 50, 50}}, {{100, 100, 60, 50}}},
        Case{"two near ones merge", {{100, 100, 40, 40}, {150, 100, 40, 40}}, {{100, 100, 90, 40}}},
        Case{"two far ones stay apart", {{0, 0, 40, 40}, {900, 700, 40, 40}}, {{0, 0, 40, 40}, {900, 700, 40, 40}}},
        Case{"a third bridging two merges all three",
             {{0, 0, 40, 40}, {100, 0, 40, 40}, {30, 0, 80, 40}},
             {{0, 0, 140, 40}}},
        Case{"over half of the target is all of it", {{0, 0, 700, 600}}, {{0, 0, 1000, 800}}},
        Case{"too many pieces are all of it",
             {{0, 0, 10, 10}, {100, 90, 10, 10}, {200, 180, 10, 10}, {300, 270, 10, 10}, {400, 360, 10, 10},
              {500, 450, 10, 10}, {600, 540, 10, 10}, {700, 630, 10, 10}, {800, 720, 10, 10}},
             {{0, 0, 1000, 800}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in these names. The cast matters
        // because isalnum is undefined for a negative char.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(Damage, AnythingAddedToTheWholeTargetLeavesItWhole) {
    DamageRegion region(640, 480);
    region.addWhole();
    region.add({10, 10, 5, 5});
    EXPECT_TRUE(region.whole());
    // The small rectangle must not be listed beside the whole target, or its pixels would be
    // repainted twice.
    EXPECT_EQ(region.rects().size(), 1u);
}

}  // namespace
}  // namespace platform::testing
