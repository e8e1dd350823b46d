// SPDX-License-Identifier: GPL-3.0-or-later
// Every number screen of the catalog on the screens of phones and tablets (16:9, 20:9, 16:10, 4:3, and a
// tablet held upright): every button, key, animal and balloon lies inside the screen and none covers
// another, also while the balloons float; the question line lies inside its banner.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "NumberScreenHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "shell/WaitingCover.h"

namespace pipit::testing {
namespace {

struct Layout {
    std::string scene;
    int width;
    int height;
};

void PrintTo(const Layout& c, std::ostream* out) { *out << c.scene << " " << c.width << "x" << c.height; }

// Edges that only touch do not overlap: with one rectangle from x 0 to 100 and another starting at
// 100, 100 < 100 is false.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Sharing an edge with the outer rectangle still counts as inside, so a button may end exactly at
// 1920 on a screen 1920 wide.
bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string describe(const platform::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height) + ")";
}

class ScreenLayout : public NumberScreenTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(ScreenLayout, EveryPressableThingIsOnScreenAndNoneCoversAnother) {
    const auto& c = GetParam();
    Options options;
    options.width = c.width;
    options.height = c.height;
    auto& h = harnessWith(options);
    h.start(c.scene);
    const platform::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    size_t pressables = 0;
    // Floating takes up to 4 s to come round; look at it every fifth of a second.
    for (int step = 0; step <= 20; ++step) {
        std::vector<std::pair<std::string, platform::Rect>> rects;
        for (auto* object : h.engine().objects())
            // The frame's cover takes a tap over the whole screen while it is up: it is no button a
            // child aims at, and it covers the others by design.
            if (object->activeInHierarchy() && object->get<platform::Button>() && !object->get<WaitingCover>())
                rects.emplace_back(object->name(), h.ui().screenRectOf(*object));
        pressables = rects.size();
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(inside(rects[i].second, screen)) << rects[i].first << " " << describe(rects[i].second) << " at " << now();
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i].second, rects[j].second))
                    << rects[i].first << " " << describe(rects[i].second) << " and " << rects[j].first << " "
                    << describe(rects[j].second) << " at " << now();
        }
        if (HasFailure()) return;
        h.wait(0.2);
    }
    EXPECT_GT(pressables, 3u);
    if (std::string(c.scene) == "NumbersQuiz") {
        const auto line = h.ui().screenRectOf(*h.engine().find("QuestionText"));
        EXPECT_TRUE(inside(line, h.ui().screenRectOf(*h.engine().find("QuestionBanner"))));
        EXPECT_TRUE(inside(line, screen));
    }
}

std::vector<Layout> layouts() {
    std::vector<Layout> out;
    for (const auto& scene : catalogScreens({MenuTree::Frame::Numbers}))
        for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1920, 1080}, {1280, 720}, {2400, 1080}, {1920, 1200}, {2048, 1536}, {1024, 768}, {800, 1280}})
            out.push_back({scene, w, h});
    return out;
}

TEST(NumberScreens, TheCatalogHasNumberScreensToLayOut) { EXPECT_FALSE(layouts().empty()); }

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(layouts()),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return info.param.scene + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pipit::testing
