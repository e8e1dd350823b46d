// SPDX-License-Identifier: GPL-3.0-or-later
// Every button a child must hit on the activity screens is at least 9 mm across, the size a small
// finger hits reliably, on a 6.5-inch 20:9 phone and on 10-inch tablets (16:10, 4:3), lies on the
// screen and covers no other. The canvas scales the 1920 x 1080 layout to fit, so the phone, at
// 405 pixels an inch and scale 1, is where a key is smallest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ActivityScreenHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "shell/WaitingCover.h"

namespace pipit::testing {
namespace {

struct Device {
    const char* name;
    int width;
    int height;
    double inches;  // the diagonal
    double pixelsPerMm() const { return std::hypot(width, height) / (inches * 25.4); }
};

constexpr double kSmallestKeyMm = 9;

const Device kDevices[] = {
    {"phone 6.5in 20:9", 2400, 1080, 6.5},
    {"tablet 10in 16:10", 1920, 1200, 10.1},
    {"tablet 10in 16:10 dense", 2560, 1600, 10},
    {"tablet 9.7in 4:3", 2048, 1536, 9.7},
};

class KeySizeTest : public ActivityScreenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(KeySizeTest, EveryButtonIsOnScreenApartFromTheOthersAndAtLeastNineMillimetresAcross) {
    auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        Options o;
        o.width = d.width;
        o.height = d.height;
        auto& h = harnessWith(o);
        h.start(GetParam());
        h.wait(0.1);
        const platform::Rect screen{0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
        std::vector<std::pair<std::string, platform::Rect>> buttons;
        for (auto* object : h.engine().objects()) {
            // A cover takes taps over the whole screen; it is not aimed at.
            if (!object->activeInHierarchy() || !object->get<platform::Button>() || object->get<WaitingCover>()) continue;
            const auto rect = h.ui().screenRectOf(*object);
            const double mm = std::min(rect.width, rect.height) / d.pixelsPerMm();
            EXPECT_GE(mm, kSmallestKeyMm) << object->name() << " is " << mm << " mm across";
            EXPECT_TRUE(rect.x >= screen.x && rect.y >= screen.y && rect.x + rect.width <= screen.width &&
                        rect.y + rect.height <= screen.height)
                << object->name() << " runs off the screen";
            for (const auto& [name, other] : buttons) EXPECT_FALSE(overlap(rect, other)) << object->name() << " covers " << name;
            buttons.emplace_back(object->name(), rect);
        }
        EXPECT_GT(buttons.size(), 3u);
    }
}

// Every alphabet and numbers screen of the catalog, and one topic deck (the decks share one layout).
std::vector<std::string> screens() {
    auto out = catalogScreens({MenuTree::Frame::Alphabet, MenuTree::Frame::Numbers});
    out.push_back("Fruits");
    return out;
}

TEST(KeySizeScreens, TheCatalogHasAlphabetAndNumberScreensToMeasure) { EXPECT_GT(screens().size(), 1u); }

INSTANTIATE_TEST_SUITE_P(Screens, KeySizeTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pipit::testing
