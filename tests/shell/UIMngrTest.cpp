// The topic screen's frame: home by the exact scene name, the shield that keeps every button out
// of reach during the introduction while swipes still work, and a shield time of 0.
#include <gtest/gtest.h>

#include "../vocabulary/TopicScreenHarness.h"

namespace pipit::testing {
namespace {

class UIMngrTest : public TopicScreenTest {};

// Only "Seasons" leads to the calendar menu. The lower-case name and the one with a trailing space
// fall back to "MainMenu", which shows that the name is compared without folding case or trimming.
TEST_F(UIMngrTest, HomeClicksAndLoadsTheMenuOfTheExactSceneName) {
    struct Case {
        const char* scene;
        const char* home;
    };
    // The same scene text is served under the two altered names, so the name is the only thing
    // that differs between those cases and the real one.
    const std::string seasons = readJson(generatedTopicScenes() / "Seasons.json").dump();
    for (const Case& c : {Case{"Seasons", "Calendar_SubMenu"}, Case{"Jobs", "MainMenu"}, Case{"seasons", "MainMenu"},
                          Case{"Seasons ", "MainMenu"}}) {
        SCOPED_TRACE(std::string("'") + c.scene + "'");
        auto& h = harness({{"seasons", seasons}, {"Seasons ", seasons}});
        h.start(c.scene);
        EXPECT_EQ(h.inspect("UIMngr")["sceneName"], c.scene);
        h.wait(5.5);  // every topic's shield is down by 5 s
        h.tapOperation("GoHome", {});
        const auto loads = h.events("load");
        // Exactly one load and one click are expected, so each case has to begin with an empty
        // event record.
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0]["name"], c.home);
        const auto clicks = sounds("UniversalAudioManager", "play");
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0]["name"], "Click");
        // Equal times mean the load is not held back until the click has finished playing.
        EXPECT_EQ(clicks[0]["t"], loads[0]["t"]);
    }
}

TEST_F(UIMngrTest, TheShieldTakesEveryButtonPressUntilItsTimeButNoSwipe) {
    auto& h = harness();
    h.start("Fruits");  // the shield stays 3.5 s
    h.wait(1);
    for (const char* button : {"HomeButton", "PreviousButton", "NextButton", "ReadAgainButton", "CommentButton"}) {
        h.tap(button);
        const auto tap = h.events("tap").back();
        EXPECT_EQ(tap["hit"], "ScreenShield") << button;
        EXPECT_EQ(tap["button"], "ScreenShield") << button << ": the shield's own answer to a tap, not the button's";
    }
    // None of the five presses got through: no scene load, no sound from the selector, and still
    // the first card.
    EXPECT_TRUE(h.events("load").empty());
    EXPECT_TRUE(sounds("ObjectSelector", "").empty());
    EXPECT_EQ(objectOrder(), 0);

    // A leftward drag of 600 pixels moves from card 0 to card 1.
    h.swipe({1300, 540}, {700, 540}, 0.2);
    EXPECT_EQ(objectOrder(), 1) << "a swipe to the next card works during the introduction";
    EXPECT_EQ(sounds("ObjectSelector", "play").back()["name"], "Banana");

    // 1 s of waiting, 0.2 s of swiping and these 2.3 s already make 3.5 s, before any time the
    // taps take.
    h.wait(2.3);  // past 3.5 s
    EXPECT_FALSE(h.objectState("ScreenShield")["active"].get<bool>());
    h.tap("NextButton");
    EXPECT_EQ(h.events("tap").back()["button"], "NextButton");
    EXPECT_EQ(objectOrder(), 2);
}

// A time of 0 still goes through the normal lowering: the shield is up after start, and the first
// frame hides it with a single event stamped 0.0.
TEST_F(UIMngrTest, TheShieldLiftsOnTheFirstFrameWhenItsTimeIsZero) {
    auto& h = harness({{"Deck", deckScene(namedCards(3), 0)}});
    h.start("Deck");
    EXPECT_TRUE(h.objectState("ScreenShield")["active"].get<bool>()) << "authored shown";
    h.frames(1);
    const auto shield = h.events("active");
    ASSERT_EQ(shield.size(), 1u);
    EXPECT_EQ(shield[0]["obj"], "ScreenShield");
    EXPECT_EQ(shield[0]["value"], false);
    EXPECT_EQ(shield[0]["t"], 0.0);
    // The button answers straight after that one frame, moving from card 0 to card 1.
    h.tap("NextButton");
    EXPECT_EQ(objectOrder(), 1);
}

}  // namespace
}  // namespace pipit::testing
