// SPDX-License-Identifier: GPL-3.0-or-later
// The cards of a topic screen on small decks of the real prefab: wrap-around at both ends, the
// comment indicator, the wiggles, and leaving a card while its comment plays.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "TopicScreenHarness.h"

namespace pipit::testing {
namespace {

// The helpers read the harness started last and mostly take the newest matching event. They need a
// started deck with at least one such event, because back() on an empty list is undefined.
class ObjectSelectorTest : public TopicScreenTest {
protected:
    // Starts a deck whose shield lifts at once, so the buttons answer from the first frame.
    platform::Harness& startDeck(const std::vector<Card>& cards) {
        auto& h = harness({{"Deck", deckScene(cards, 0)}});
        h.start("Deck");
        // This frame lets the first reading happen before a test acts, which is why the play
        // counts below start from one.
        h.frames(1);
        return h;
    }
    std::string shownWord() { return h_->events("text").back()["value"].get<std::string>(); }
    // Names and comments both play through ObjectSelector, so this is the spoken word only as long
    // as no comment was asked for after it.
    std::string spokenWord() { return sounds("ObjectSelector", "play").back()["name"].get<std::string>(); }
    bool indicatorShown() { return h_->objectState("NotaImage")["active"].get<bool>(); }
    // The comparison is exact, without tolerance: a picture left even slightly turned or scaled
    // does not count as at rest.
    bool pictureAtRest() {
        const auto state = h_->objectState("ObjectImage");
        return state["rotation"] == nlohmann::json{0.0, 0.0, 0.0} && state["scale"] == nlohmann::json{1.0, 1.0, 1.0};
    }
};

// With 5 cards, four steps forward go from 0 to 4 and a fifth returns to 0, while one step back
// from 0 lands on 4. With a single card each step lands on 0 again and still speaks it, giving 2
// plays for 1 press.
TEST_F(ObjectSelectorTest, CardsWrapAroundAtBothEnds) {
    struct Case {
        int cards;
        std::vector<const char*> presses;
        int order;
    };
    const Case cases[] = {
        {5, {"SelectPreviousObject"}, 4},
        {5, {"SelectNextObject", "SelectNextObject", "SelectNextObject", "SelectNextObject"}, 4},
        {5, {"SelectNextObject", "SelectNextObject", "SelectNextObject", "SelectNextObject", "SelectNextObject"}, 0},
        {5, {"SelectPreviousObject", "SelectNextObject"}, 0},
        {1, {"SelectNextObject"}, 0},
        {1, {"SelectPreviousObject"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.presses.size()) + " presses, first " +
                     c.presses.front());
        auto& h = startDeck(namedCards(c.cards));
        for (const char* press : c.presses) h.tapOperation(press, {});
        // namedCards numbers its words from 0, so the word follows from the expected order.
        const std::string word = "Card" + std::to_string(c.order);
        EXPECT_EQ(objectOrder(), c.order);
        EXPECT_EQ(shownWord(), word);
        EXPECT_EQ(spokenWord(), word);
        EXPECT_EQ(sounds("ObjectSelector", "play").size(), 1 + c.presses.size())
            << "the first reading, then each move speaks the card it shows";
    }
}

TEST_F(ObjectSelectorTest, TheIndicatorShowsOnlyWhileTheCommentCarriesTheCardsExactName) {
    // Each pair is the card's name and the name its comment carries. Only Apple matches: Banana
    // has another word, Cherry differs in case and Lemon in a trailing space.
    auto& h = startDeck({{"Apple", "Apple"}, {"Banana", "Pear"}, {"Cherry", "cherry"}, {"Lemon", "Lemon "}});
    EXPECT_TRUE(indicatorShown());
    // Three steps visit the mismatched cards, and the fourth wraps round to Apple, where the
    // indicator must come back.
    for (bool shown : {false, false, false, true}) {
        h.tapOperation("SelectNextObject", {});
        EXPECT_EQ(indicatorShown(), shown) << shownWord();
    }
}

TEST_F(ObjectSelectorTest, TheFirstNameIsSpokenOnlyAfterItsDelayAndAgainIfTheChildMovedOn) {
    auto& h = harness({{"Deck", deckScene(namedCards(3), 2)}});
    h.start("Deck");
    EXPECT_EQ(shownWord(), "Card0");
    // The swipe comes while the first reading is still pending. It speaks Card1 at once, which is
    // the single play counted next, and does not cancel the pending reading.
    h.swipe({1300, 540}, {700, 540}, 0.1);
    ASSERT_EQ(sounds("ObjectSelector", "play").size(), 1u);
    h.wait(2);  // past 2 s: the pending first reading speaks the card now on show
    const auto plays = sounds("ObjectSelector", "play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1]["name"], "Card1");
    // The delay runs from the start of the scene, and the swipe does not restart it.
    EXPECT_EQ(plays[1]["t"], 2.0);
}

TEST_F(ObjectSelectorTest, EveryWiggleIsOneOfTheNineClipsAndPlaysWithTheComment) {
    auto& h = startDeck(namedCards(2));
    std::set<std::string> clips;
    // Each request picks its own clip, so the set fills up over many taps. Fewer rounds would make
    // it likelier that one of the nine is never drawn.
    for (int i = 0; i < 60; ++i) {
        h.tapOperation("ReadComment", {});
        const auto anim = h.events("anim").back();
        ASSERT_EQ(anim["op"], "play");
        // Clips are named by their number, so animSelect 4 must show up as clip "4".
        ASSERT_EQ(anim["clip"], std::to_string(h.inspect("ObjectSelector")["animSelect"].get<int>()));
        clips.insert(anim["clip"].get<std::string>());
        const auto comment = sounds("ObjectSelector", "play").back();
        ASSERT_EQ(comment["clip"], "voice/topics/Fruits/apple-comment");
        ASSERT_EQ(comment["t"], anim["t"]);
    }
    // Comparing whole sets catches a clip that never came as well as a name outside 0 to 8.
    EXPECT_EQ(clips, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    for (const auto& log : h.events("log"))
        EXPECT_EQ(log["text"].get<std::string>().find("has no clip"), std::string::npos) << log["text"];
}

TEST_F(ObjectSelectorTest, EachWiggleMovesThePictureAndEndsAtRest) {
    auto& h = startDeck(namedCards(1));
    for (int clip = 0; clip < 9; ++clip) {
        SCOPED_TRACE("clip " + std::to_string(clip));
        // Plays the clip by name, past the selector's own choice, so each of the nine is tested
        // once.
        h.call("Animation", "Play", std::to_string(clip));
        h.wait(0.2);
        EXPECT_FALSE(pictureAtRest());
        // This makes 1.4 s since the start: a wiggle must be visibly under way at 0.2 s and back
        // at exact rest by now.
        h.wait(1.2);
        EXPECT_TRUE(pictureAtRest());
    }
}

TEST_F(ObjectSelectorTest, MovingAwayStopsTheCommentAndSnapsThePictureBack) {
    struct Case {
        const char* how;
        std::function<void(platform::Harness&)> move;
        const char* arrivesAt;
    };
    const Case cases[] = {
        {"next button", [](platform::Harness& h) { h.tapOperation("SelectNextObject", {}); }, "Card2"},
        {"previous button", [](platform::Harness& h) { h.tapOperation("SelectPreviousObject", {}); }, "Card0"},
        {"swipe left", [](platform::Harness& h) { h.swipe({1300, 540}, {700, 540}, 0.1); }, "Card2"},
        {"swipe right", [](platform::Harness& h) { h.swipe({700, 540}, {1300, 540}, 0.1); }, "Card0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto& h = startDeck(namedCards(3));
        // Starts from the middle card, so next and previous lead to Card2 and Card0 without
        // wrapping.
        h.tapOperation("SelectNextObject", {});
        // Ask until the wiggle drawn both turns and grows the picture, so both must snap back.
        bool turnedAndGrown = false;
        // A wiggle that only turns or only grows is not enough, so another is asked for. The limit
        // of 50 ends the loop if none does both.
        for (int tries = 0; tries < 50 && !turnedAndGrown; ++tries) {
            h.tapOperation("ReadComment", {});
            h.wait(0.2);
            const auto state = h.objectState("ObjectImage");
            // Index 2 of the rotation is the turn in the plane of the screen, index 0 of the scale
            // the width.
            turnedAndGrown = state["rotation"][2] != 0.0 && state["scale"][0] != 1.0;
        }
        ASSERT_TRUE(turnedAndGrown);
        c.move(h);
        const auto stops = sounds("ObjectSelector", "stop");
        ASSERT_FALSE(stops.empty());
        // This is the comment of Card1, the card being left.
        EXPECT_EQ(stops.back()["clip"], "voice/topics/Fruits/banana-comment");
        EXPECT_EQ(h.events("anim").back()["op"], "stop");
        EXPECT_TRUE(pictureAtRest());
        EXPECT_EQ(spokenWord(), c.arrivesAt);
        // A wiggle still running would have moved the picture again by now, even if the move had
        // reset it once.
        h.wait(0.3);
        EXPECT_TRUE(pictureAtRest()) << "the stopped wiggle does not carry on";
    }
}

}  // namespace
}  // namespace pipit::testing
