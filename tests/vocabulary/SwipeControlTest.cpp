// SPDX-License-Identifier: GPL-3.0-or-later
// Swipes on a topic screen: strictly faster than maxTime and strictly longer than minSwipeDist
// (both axes count), the sign of the sideways part picks the direction.
#include <gtest/gtest.h>

#include <cmath>

#include "TopicScreenHarness.h"

namespace pipit::testing {
namespace {

class SwipeControlTest : public TopicScreenTest {};

TEST_F(SwipeControlTest, OnlyAQuickLongSwipeMovesAndItsSidewaysSignPicksTheWay) {
    // Read the authored limits from a first run, so the cases sit exactly on them.
    auto& probe = harness({{"Deck", deckScene(namedCards(5))}});
    probe.start("Deck");
    const auto limits = probe.inspect("SwipeControl");
    const float maxTime = limits["maxTime"].get<float>(), minDist = limits["minSwipeDist"].get<float>();
    const int maxFrames = static_cast<int>(std::lround(maxTime * platform::Engine::kFrameRate));
    ASSERT_FLOAT_EQ(static_cast<float>(maxFrames) / static_cast<float>(platform::Engine::kFrameRate), maxTime)
        << "these cases need maxTime to be a whole number of frames";

    struct Case {
        const char* what;
        platform::Vec2 from, to;
        int frames;  // from the press to the release
        int order;   // the card on show afterwards (of 5, starting at 0)
    };
    const float y = 540;
    const Case cases[] = {
        {"quick and long to the left", {1300, y}, {700, y}, 6, 1},
        {"quick and long to the right", {700, y}, {1300, y}, 6, 4},
        {"taking exactly maxTime", {1300, y}, {700, y}, maxFrames, 0},
        {"one frame under maxTime", {1300, y}, {700, y}, maxFrames - 1, 1},
        {"slow", {1300, y}, {700, y}, 2 * maxFrames, 0},
        {"covering exactly minSwipeDist", {1000, y}, {1000 - minDist, y}, 6, 0},
        {"one pixel over minSwipeDist", {1000, y}, {999 - minDist, y}, 6, 1},
        {"mostly up, drifting left", {960, 150}, {940, 950}, 10, 1},
        {"mostly down, drifting right", {950, 950}, {960, 150}, 10, 4},
        {"straight up", {960, 150}, {960, 950}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& h = harness({{"Deck", deckScene(namedCards(5))}});
        h.start("Deck");
        h.wait(1);  // presses at 1 s and releases on a frame, so both times are exact in 32-bit floats
        h.swipe(c.from, c.to, (c.frames - 1) / platform::Engine::kFrameRate);
        const auto swipe = h.inspect("SwipeControl");
        EXPECT_FLOAT_EQ(swipe["swipeTime"].get<float>(), static_cast<float>(c.frames / platform::Engine::kFrameRate));
        EXPECT_FLOAT_EQ(swipe["swipeDistance"].get<float>(), std::hypot(c.to.x - c.from.x, c.to.y - c.from.y));
        EXPECT_EQ(objectOrder(), c.order);
    }
}

TEST_F(SwipeControlTest, MovingIsNoSwipeUntilTheFingerLifts) {
    auto& h = harness({{"Deck", deckScene(namedCards(5))}});
    h.start("Deck");
    h.press({1300, 540});
    for (int i = 0; i < 5; ++i) h.move({1300.0f - 100.0f * static_cast<float>(i), 540});
    EXPECT_EQ(objectOrder(), 0) << "moving is no swipe until the finger lifts";
    h.release();
    EXPECT_EQ(objectOrder(), 1);
    h.wait(0.5);
    EXPECT_EQ(objectOrder(), 1) << "one swipe, one move";
}

}  // namespace
}  // namespace pipit::testing
