// SPDX-License-Identifier: GPL-3.0-or-later
// A deck without cards, or with fewer comments than cards: the content check names the scene and
// the field, such a scene does not load, and a selector holding such a deck does nothing.
#include <gtest/gtest.h>

#include "TopicScreenHarness.h"
#include "backend/common/AppSession.h"
#include "common/PrefKeys.h"
#include "platform/core/FieldReader.h"
#include "vocabulary/ObjectSelector.h"

namespace pipit::testing {
namespace {

// A deck scene whose last `missing` comments are gone.
std::string deckWithoutComments(int cards, size_t missing) {
    // deckScene gives JSON text, so the deck is parsed, cut and written back as text. With 3 cards
    // and 1 missing, 2 comments are left beside 3 cards, and the cards themselves stay whole.
    auto scene = nlohmann::json::parse(deckScene(namedCards(cards)));
    auto& comments = scene["objects"][0]["params"]["comments"];
    // Iterator offsets are signed, hence the cast. `missing` must not exceed the number of
    // comments, or the start of the range would lie before begin().
    comments.erase(comments.end() - static_cast<std::ptrdiff_t>(missing), comments.end());
    return scene.dump();
}

// Reads fields into a component made at run time, as a scene file would, with the app's assets.
class RunTimeReader : public platform::FieldReader {
public:
    // The engine is held by reference and must outlive the reader.
    explicit RunTimeReader(platform::Engine& engine) : engine_(engine) {}
    // No name resolves to a scene object here. The two fields read through this reader hold names
    // and clips, so they need no such lookup.
    platform::SceneObject* findObject(const std::string&) override { return nullptr; }
    const platform::AssetCatalog& assets() const override { return engine_.assets(); }
    bool hasPrefab(const std::string&) const override { return false; }
    const platform::ClassRegistry& registry() const override { return engine_.registry(); }
    // A field that cannot be read becomes a non-fatal test failure carrying the path of the field,
    // and the reading goes on.
    void fail(const std::string& problem) override { ADD_FAILURE() << fieldPath() << ": " << problem; }

private:
    platform::Engine& engine_;
};

class BrokenDeckTest : public TopicScreenTest {};

// Builds a small content directory on disk with one sound scene and two broken ones. Exactly two
// problems are expected, so the test also shows that the sound FullDeck raises none.
TEST_F(BrokenDeckTest, TheContentCheckNamesTheSceneAndTheField) {
    // The process id keeps test processes running side by side out of each other's directory.
    // Leftovers under the same name are cleared before anything is written.
    const fs::path content = fs::temp_directory_path() / ("pipit-broken-decks-" + std::to_string(getpid()));
    fs::remove_all(content);
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "prefabs");
    for (const char* prefab : {"TopicScreen.json", "WaitingCover.json"})
        fs::copy_file(fs::path(PIPIT_CONTENT_DIR) / "prefabs" / prefab, content / "prefabs" / prefab);
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // on disk before the check reads it.
    const auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(content / file) << text; };
    write("app.json", R"({"launchScene": "FullDeck"})");
    write("scenes/FullDeck.json", deckScene(namedCards(3)));
    write("scenes/EmptyDeck.json", deckScene({}));
    write("scenes/ShortComments.json", deckWithoutComments(3, 1));

    platform::SessionOptions options;
    options.contentDir = content;
    options.assetsDir = PIPIT_ASSETS_DIR;
    std::vector<std::string> mine;
    // The check may report problems that do not concern these scenes, so only those that mention
    // the temporary directory are kept.
    for (const auto& problem : platform::AppSession::checkContent(registry_, options))
        if (problem.find(content.string()) != std::string::npos) mine.push_back(problem);
    // The directory goes before the assertions, because a failing ASSERT leaves the test at once
    // and would skip a later cleanup.
    fs::remove_all(content);

    // Must be an ASSERT: the lines below index mine[0] and mine[1].
    ASSERT_EQ(mine.size(), 2u) << ::testing::PrintToString(mine);
    // Scenes are checked in name order.
    EXPECT_NE(mine[0].find("EmptyDeck.json"), std::string::npos) << mine[0];
    EXPECT_NE(mine[0].find("'TopicScreen/ObjectSelector': ObjectSelector.objects: has no card"), std::string::npos) << mine[0];
    EXPECT_NE(mine[1].find("ShortComments.json"), std::string::npos) << mine[1];
    EXPECT_NE(mine[1].find("ObjectSelector.comments: has 2 records for 3 cards"), std::string::npos) << mine[1];
}

// Loads a deck with 4 cards and 4 - 2 = 2 comments from a running scene. The refused load must
// leave the old scene active and put the same problem text in the log as the content check
// reports.
TEST_F(BrokenDeckTest, SuchASceneIsNotLoadedAndTheChildStaysWhereTheyAre) {
    auto& h = harness({{"ShortComments", deckWithoutComments(4, 2)}});
    h.start("Fruits");
    h.load("ShortComments");
    EXPECT_EQ(h.engine().activeSceneName(), "Fruits");
    bool named = false;
    for (const auto& log : h.events("log"))
        named = named || log["text"].get<std::string>().find("ObjectSelector.comments: has 2 records for 4 cards") !=
                             std::string::npos;
    EXPECT_TRUE(named);
}

// Fills a selector by hand at run time, so the broken deck gets into the component without a scene
// load that would refuse it.
TEST_F(BrokenDeckTest, ASelectorHoldingSuchADeckDoesNothing) {
    struct Case {
        const char* what;
        nlohmann::json objects, comments;
    };
    const nlohmann::json apple = {{"name", "Apple"}, {"clip", "voice/topics/Fruits/apple"}};
    const nlohmann::json pear = {{"name", "Pear"}, {"clip", "voice/topics/Fruits/pear"}};
    const nlohmann::json appleComment = {{"name", "Apple"}, {"clip", "voice/topics/Fruits/apple-comment"}};
    const Case cases[] = {
        {"no cards", nlohmann::json::array(), nlohmann::json::array({appleComment})},
        {"a comment short", nlohmann::json::array({apple, pear}), nlohmann::json::array({appleComment})},
        {"no comments", nlohmann::json::array({apple}), nlohmann::json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& h = harness();
        h.start("Fruits");
        h.wait(4);  // the screen's own first reading is over
        auto& holder = h.engine().createObject("LoneDeck");
        // The object is off while the component is added and its fields are read, and goes on only
        // afterwards, so the selector first runs with the broken deck already in place.
        holder.setActive(false);
        auto& selector = holder.add<ObjectSelector>();
        RunTimeReader reader(h.engine());
        const auto& info = registry_.of<ObjectSelector>();
        // If a field were not read, the selector would not hold the deck under test and the
        // silence checked below would prove nothing, so this ends the test.
        ASSERT_TRUE(info.readField(selector, "objects", c.objects, reader));
        ASSERT_TRUE(info.readField(selector, "comments", c.comments, reader));
        holder.setActive(true);
        h.frames(1);
        // Only events from here on count, which leaves out what the Fruits screen and the
        // switching on have recorded.
        const size_t before = h.events().size();
        // The operations are called straight on this component, since the Fruits screen has its
        // own selector. The second of waiting afterwards gives delayed effects time to show up.
        selector.SelectNextObject();
        selector.SelectPreviousObject();
        selector.ReadObject();
        selector.ReadComment();
        h.wait(1);
        // The play-time count goes on writing meanwhile; it is no doing of the selector.
        for (size_t i = before; i < h.events().size(); ++i) {
            const auto& e = h.events()[i];
            const bool playTime = e["ev"] == "pref" && e["key"] == prefs::kPlaySecondsByDay;
            EXPECT_TRUE(playTime) << e.dump();
        }
        // One step forward and one back would end at 0 on a full deck of two as well, so it is the
        // event loop above that shows neither call did anything.
        EXPECT_EQ(h.inspect("ObjectSelector", "LoneDeck")["objectOrder"], 0);
    }
}

}  // namespace
}  // namespace pipit::testing
