// SPDX-License-Identifier: GPL-3.0-or-later
// Topic screens through the harness, with the real content and assets: the 30 scenes as the
// generator writes them from the catalog (run once per test process into a temporary folder), and
// small decks of our own on the same TopicScreen prefab.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "../app/AppHarness.h"

namespace pipit::testing {

namespace fs = std::filesystem;

// The folder of the generated topic scenes; an empty path when the generator failed (the test
// that asked reports it).
inline const fs::path& generatedTopicScenes() {
    static const fs::path scenes = [] {
        const fs::path out = fs::temp_directory_path() / ("pipit-topic-scenes-" + std::to_string(getpid()));
        fs::remove_all(out);
        const std::string command = "python3 '" PIPIT_SOURCE_DIR "/tools/scenes/build_topic_scenes.py' --content '" +
                                    std::string(PIPIT_CONTENT_DIR) + "' --out '" + out.string() +
                                    "' --assets '" PIPIT_ASSETS_DIR "' > /dev/null";
        return std::system(command.c_str()) == 0 ? out / "scenes" : fs::path();
    }();
    return scenes;
}

inline nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// One card of a made-up deck: a Fruits picture and voice, and its comment's record name.
struct Card {
    std::string word;
    std::string commentName;
};

// A topic scene on the real prefab with the given cards (Fruits' pictures and voices, in turn).
inline std::string deckScene(const std::vector<Card>& cards, float coverTime = 3) {
    static const char* const fruits[][2] = {{"red-apple", "apple"}, {"banana", "banana"}, {"tangerine", "orange"},
                                            {"grapes", "grapes"}, {"strawberry", "strawberry"}};
    nlohmann::json objects = nlohmann::json::array(), comments = nlohmann::json::array();
    for (size_t i = 0; i < cards.size(); ++i) {
        const auto& [picture, voice] = fruits[i % 5];
        objects.push_back({{"name", cards[i].word},
                           {"picture", std::string("emoji/") + picture},
                           {"clip", std::string("voice/topics/Fruits/") + voice},
                           {"volume", 1},
                           {"pitch", 1}});
        comments.push_back({{"name", cards[i].commentName},
                            {"clip", std::string("voice/topics/Fruits/") + voice + "-comment"},
                            {"volume", 1},
                            {"pitch", 1},
                            {"loop", false}});
    }
    const nlohmann::json intro = {{"name", "DeckIntro"}, {"clip", "voice/topics/Fruits/intro"}, {"volume", 1}, {"pitch", 1}};
    nlohmann::json params = {{"title", "Deck"},         {"intro", intro},       {"coverTime", coverTime},
                             {"firstReadTime", coverTime}, {"objects", objects}, {"comments", comments}};
    return nlohmann::json{{"objects", {{{"prefab", "TopicScreen"}, {"params", params}}}}}.dump();
}

// Cards named "Card0", "Card1", ... whose comments carry their names.
inline std::vector<Card> namedCards(int count) {
    std::vector<Card> cards;
    for (int i = 0; i < count; ++i) cards.push_back({"Card" + std::to_string(i), "Card" + std::to_string(i)});
    return cards;
}

class TopicScreenTest : public AppHarnessTest {
protected:
    // A harness on the real content with the generated topic scenes and any scenes given here.
    platform::Harness& harness(const std::vector<std::pair<std::string, std::string>>& extraScenes = {}) {
        h_ = std::make_unique<platform::Harness>(registry_, appHarnessOptions(prefsFile_));
        EXPECT_FALSE(generatedTopicScenes().empty()) << "tools/scenes/build_topic_scenes.py failed";
        h_->scenes().addSceneDir(generatedTopicScenes());
        for (const auto& [name, text] : extraScenes) h_->scenes().addScene(name, text);
        return *h_;
    }

    int objectOrder() { return h_->inspect("ObjectSelector")["objectOrder"].get<int>(); }
};

}  // namespace pipit::testing
