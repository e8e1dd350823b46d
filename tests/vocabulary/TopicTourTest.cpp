// SPDX-License-Identifier: GPL-3.0-or-later
// Every topic of the catalog, as a child would visit it: the screen opens with its introduction,
// shows and names its first card when the shield lifts, names every card going round the deck,
// and the home button leads to the menu the catalog files the topic under.
#include <gtest/gtest.h>

#include <cctype>

#include "TopicScreenHarness.h"

namespace pipit::testing {
namespace {

// The clip name the content build gives a card's word: lower case, other runs of characters as "-".
std::string slug(const std::string& word) {
    std::string out;
    for (char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) && c < 128) {
            out += static_cast<char>(std::tolower(c));
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

// "set:name" -> "set/name", the picture's id in the manifest.
std::string pictureId(std::string reference) {
    if (const auto colon = reference.find(':'); colon != std::string::npos) reference[colon] = '/';
    return reference;
}

class TopicTourTest : public TopicScreenTest {};

// The menu whose buttons include the scene's, in the catalog's tree of menus.
std::string menuOf(const std::string& scene) {
    const auto menus = readJson(fs::path(PIPIT_CONTENT_DIR) / "catalog" / "menus.json");
    for (const auto& [menu, entry] : menus.items())
        for (const auto& button : entry["buttons"])
            if (button["scene"] == scene) return menu;
    return {};
}

TEST_F(TopicTourTest, EveryTopicOpensSpeaksItsCardsAndGoesHome) {
    std::vector<nlohmann::json> topics;
    for (const auto& entry : fs::directory_iterator(fs::path(PIPIT_CONTENT_DIR) / "catalog" / "topics"))
        topics.push_back(readJson(entry.path()));
    ASSERT_EQ(topics.size(), 30u);
    const auto clips = readJson(fs::path(PIPIT_ASSETS_DIR) / "manifest.json")["clips"];
    for (const auto& topic : topics) {
        const std::string scene = topic["scene"], home = menuOf(scene);
        const auto& cards = topic["cards"];
        const double longest = topic["introCover"];
        const double introLength = clips["voice/topics/" + scene + "/intro"]["length"];
        SCOPED_TRACE(scene);
        auto& h = harness();
        h.start(scene);

        const auto intro = sounds("UIMngr", "play");
        ASSERT_EQ(intro.size(), 1u);
        EXPECT_EQ(intro[0]["clip"], "voice/topics/" + scene + "/intro");
        EXPECT_EQ(intro[0]["t"], 0.0);
        EXPECT_EQ(h.events("image").back()["picture"], pictureId(cards[0]["picture"]));
        EXPECT_EQ(h.events("text").back()["value"], cards[0]["word"]);

        h.wait(longest + 0.1);
        auto spoken = sounds("ObjectSelector", "play");
        ASSERT_EQ(spoken.size(), 1u);
        // The screen is never silent for long after its introduction, nor does a card cut it off.
        const double firstCard = spoken[0]["t"];
        EXPECT_GE(firstCard - introLength, 0.4) << "a short pause after the introduction";
        EXPECT_LE(firstCard - introLength, 0.65);
        std::vector<nlohmann::json> shield;
        for (const auto& e : h.events("active"))
            if (e["obj"] == "ScreenShield") shield.push_back(e);
        ASSERT_EQ(shield.size(), 1u);
        EXPECT_EQ(shield[0]["value"], false);
        EXPECT_EQ(shield[0]["t"], firstCard) << "the first card is named as the shield lifts";
        for (size_t i = 1; i <= cards.size(); ++i) {
            const auto& card = cards[i % cards.size()];
            h.tapOperation("SelectNextObject", {});
            EXPECT_EQ(h.events("text").back()["value"], card["word"]);
            EXPECT_EQ(h.events("image").back()["picture"], pictureId(card["picture"]));
            spoken = sounds("ObjectSelector", "play");
            EXPECT_EQ(spoken.back()["clip"], "voice/topics/" + scene + "/" + slug(card["word"]));
        }
        EXPECT_EQ(spoken.size(), 1 + cards.size()) << "once round the deck, back at the first card";

        h.tapOperation("GoHome", {});
        h.frames(1);
        EXPECT_EQ(sounds("UniversalAudioManager", "play").back()["name"], "Click");
        ASSERT_EQ(h.events("load").size(), 1u);
        EXPECT_EQ(h.events("load")[0]["name"], home);
        EXPECT_EQ(h.engine().activeSceneName(), home);
    }
}

}  // namespace
}  // namespace pipit::testing
