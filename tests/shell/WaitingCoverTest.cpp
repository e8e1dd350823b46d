// The covers that hold a screen's buttons while it speaks, on the real scenes: up, they dim the
// screen a little and show the listening bird; a tap on one is felt (a soft sound from the universal
// bank, a bounce of the bird) and reaches nothing under it; once down, the same tap works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityScreenHarness.h"

namespace pipit::testing {
namespace {

class WaitingCoverTest : public ActivityScreenTest {};

TEST_F(WaitingCoverTest, ACoverThatIsUpShowsItselfAndAnswersATapWithASoftSoundOnly) {
    struct Case {
        const char* scene;
        const char* cover;
        std::vector<std::string> before;  // taps that raise the cover again once the introduction is over
        double waitBefore;                // from the start to the tap on the cover
        const char* button;               // tapped while the cover is up, then again once it is down
        double coverLeft;                 // how long the cover stays after the tap
    };
    for (const Case& c : {
             Case{"Numbers", "IntroCover", {}, 1.2, "Key3", 5.8},  // its introduction
             Case{"Fruits", "ScreenShield", {}, 1, "ReadAgainButton", 2.5},
             Case{"Counting", "IntroCover", {"Key2"}, 4, "Key5", 3},  // a card change
             Case{"AlphabetPictures", "IntroCover", {}, 2, "KeyB", 7}}) {
        SCOPED_TRACE(c.scene);
        auto& h = harness();
        h.start(c.scene);
        for (const auto& button : c.before) {
            h.wait(c.waitBefore - 1);
            h.tap(button);
            h.wait(1 - 2 * kFrame);
        }
        if (c.before.empty()) h.wait(c.waitBefore);
        ASSERT_TRUE(active(c.cover));
        const auto colour = h.inspect("Image", c.cover)["color"];
        EXPECT_GT(colour[3].get<double>(), 0.05) << "the screen dims while it waits";
        EXPECT_LT(colour[3].get<double>(), 0.3) << "only a little";
        EXPECT_TRUE(h.objectState("WaitingSign")["active"].get<bool>());

        h.tap(c.button);
        const auto tap = h.events("tap").back();
        const double at = tap["t"].get<double>();
        EXPECT_EQ(tap["hit"], c.cover);
        EXPECT_EQ(tap["button"], c.cover) << "the cover's answer, not the button's bindings";
        const auto felt = sounds("UniversalAudioManager");
        ASSERT_FALSE(felt.empty());
        EXPECT_EQ(felt.back()["name"], "CoverTap");
        EXPECT_NEAR(felt.back()["t"].get<double>(), at, 0.0015);
        const auto bounces = h.events("anim");
        ASSERT_FALSE(bounces.empty());
        EXPECT_EQ(bounces.back()["obj"], "WaitingSign");

        h.wait(c.coverLeft + 0.2);
        EXPECT_FALSE(active(c.cover));
        const size_t feltBefore = sounds("UniversalAudioManager").size();
        h.tap(c.button);
        EXPECT_EQ(h.events("tap").back()["button"], c.button);
        EXPECT_EQ(sounds("UniversalAudioManager").size(), feltBefore);
    }
}

}  // namespace
}  // namespace pipit::testing
