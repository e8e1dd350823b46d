// SPDX-License-Identifier: GPL-3.0-or-later
// An alphabet screen whose authored array is not the length it reads: --check-content names the
// scene, the object and the field; the scene still opens, and a lookup past the array's end shows
// or plays nothing and logs one error naming the component and the index. A short alphabet bank
// does the same for the reader's letters and song.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "../shell/ActivityScreenHarness.h"
#include "backend/common/AppSession.h"

namespace pipit::testing {
namespace {

// Runs each wrong-length array through two tests: one gives the changed scene to the content
// check, the other opens it and looks past the array's end. Each row holds the scene, the
// component and field to change, the new length, and the look with the error it must log.
// changedScene() makes the altered scene text for both tests. A separate fixture swaps in a short
// sound bank, because there the missing entries are in a prefab and not in a scene.
struct LengthCase {
    const char* name;
    const char* scene;
    const char* object;     // the object of the component
    const char* component;  // its class
    const char* field;
    int length;  // the array cut or grown to this
    std::function<void(platform::Harness&)> lookPastTheEnd;  // null: nothing reads past it
    const char* error;                                       // what the look logs
};

// GoogleTest finds this by its name and prints the case by name instead of as raw bytes.
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

// The array `field` of `component` in a scene, wherever the scene file has it (an object's own
// component, or the frame's component given to the ActivityFrame prefab).
nlohmann::json* arrayIn(nlohmann::json& scene, const std::string& component, const std::string& field) {
    // The result points into `scene`, so it is valid only while that document lives and keeps its
    // shape. It is null when no node matches.
    nlohmann::json* found = nullptr;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& node) {
        // The first match in walking order wins, and this ends the rest of the walk.
        if (found) return;
        if (node.is_object()) {
            if (node.value("class", "") == component && node.contains(field)) {
                found = &node[field];
                return;
            }
            for (auto& [key, value] : node.items()) walk(value);
        } else if (node.is_array()) {
            for (auto& value : node) walk(value);
        }
    };
    walk(scene);
    return found;
}

class WrongLength : public ActivityScreenTest, public ::testing::WithParamInterface<LengthCase> {
protected:
    std::string changedScene() {
        const auto& c = GetParam();
        const std::string file = std::string(c.scene) + ".json";
        const fs::path authored = fs::path(PIPIT_CONTENT_DIR) / "scenes" / file;
        const fs::path built = fs::path(PIPIT_ASSETS_DIR) / "scenes" / file;  // a scene the content build writes
        // The authored scene comes first; the built one is read only when no authored file exists.
        auto scene = nlohmann::json::parse(readFile(fs::exists(authored) ? authored : built));
        // The change is made at the end of the array, so the entries that stay keep their indices.
        // Growing repeats the last entry and so needs an array that is not empty.
        nlohmann::json* array = arrayIn(scene, c.component, c.field);
        EXPECT_NE(array, nullptr);
        // EXPECT_NE records the failure but does not leave the function, so this return keeps the
        // null from being used below.
        if (!array) return scene.dump();
        while (static_cast<int>(array->size()) > c.length) array->erase(array->size() - 1);
        while (static_cast<int>(array->size()) < c.length) array->push_back(array->back());
        return scene.dump();
    }
};

TEST_P(WrongLength, IsReportedByTheContentCheckNamingSceneObjectAndField) {
    const auto& c = GetParam();
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal clears what an earlier run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("pipit-alphabet-content-" + std::to_string(getpid()));
    fs::remove_all(root);
    // The built assets through links, with a copy of their scenes: the app reads an assets scene over
    // a content one, so the changed scene goes there, whichever folder it came from.
    fs::create_directories(root);
    for (const auto& item : fs::directory_iterator(PIPIT_ASSETS_DIR))
        if (item.path().filename() != "scenes") fs::create_symlink(item.path(), root / item.path().filename());
    // A real copy, because writing the changed scene through a link would overwrite the built
    // assets themselves.
    fs::copy(fs::path(PIPIT_ASSETS_DIR) / "scenes", root / "scenes", fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // check reads it.
    std::ofstream(root / "scenes" / (std::string(c.scene) + ".json")) << changedScene();
    platform::SessionOptions options;
    options.contentDir = PIPIT_CONTENT_DIR;
    options.assetsDir = root;
    const auto problems = platform::AppSession::checkContent(registry_, options);
    // Removed before the assertions, since a failed ASSERT leaves the test at once. Only the links
    // go, not the assets they point to.
    fs::remove_all(root);
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    // For the first case the one message must hold "scenes/Letters.json", "LetterSelect1'",
    // "LetterSelect1.ABC" and "has 51 entries".
    for (const std::string& word : {std::string("scenes/") + c.scene + ".json", std::string(c.object) + "'",
                                    std::string(c.component) + "." + c.field, "has " + std::to_string(c.length) + " entries"})
        EXPECT_NE(problems[0].find(word), std::string::npos) << problems[0];
}

TEST_P(WrongLength, StillOpensAndALookPastTheEndShowsNothingAndNamesTheIndex) {
    const auto& c = GetParam();
    auto& h = harness({{c.scene, changedScene()}});
    std::vector<std::string> warnings;
    // The sink is added before the scene starts, so it catches the warning logged while the scene
    // opens.
    h.engine().log().addSink([&](platform::LogLevel level, const std::string& text) {
        if (level == platform::LogLevel::Warning) warnings.push_back(text);
    });
    h.start(c.scene);
    EXPECT_EQ(h.engine().activeSceneName(), c.scene);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
    // A case without a look ends here, having shown that opening alone logs no error.
    if (!c.lookPastTheEnd) {
        EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
        return;
    }
    h.wait(10);
    // Errors from the first 10 s are dropped, so what follows judges the look alone.
    errors_.clear();
    c.lookPastTheEnd(h);
    ASSERT_FALSE(loggedErrors().empty());
    // A look may log more than one error, but each must name the component and the missing index.
    for (const auto& error : loggedErrors()) {
        EXPECT_NE(error.find(c.component), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

void cutsTheSmallZ(platform::Harness& h) {
    h.call("LetterSelect1", "UpperLowerCaseSwitch", {});
    h.wait(1.1);
    // Counted after the switch has had its 1.1 s, so pictures changed by the switch itself are not
    // taken for the letter's.
    const size_t before = h.events("image").size();
    h.call("LetterSelect1", "SelectLetterZ", {});
    for (size_t i = before; i < h.events("image").size(); ++i)
        EXPECT_NE(h.events("image")[i]["obj"], "LetterImage") << "nothing shown for the missing z";
}

// An array cut to n entries ends at index n - 1, so n is the first index missing. 51 entries run
// from 0 to 50, and the small z, at 26 + 25 = 51, has none. The two rows with a null look expect
// the screen to open without an error.
INSTANTIATE_TEST_SUITE_P(
    Arrays, WrongLength,
    ::testing::Values(
        LengthCase{"LetterPicturesOfLetters", "Letters", "LetterSelect1", "LetterSelect1", "ABC", 51, cutsTheSmallZ,
                   "ABC has no entry 51"},
        LengthCase{"CaseSwitchPicturesOfLetters", "Letters", "UIMngr", "UIManager_v2", "buttonSwitchSprites", 1,
                   [](platform::Harness& h) {
                       // Switched there and back, so the missing picture is asked for whichever
                       // direction uses it.
                       h.call("LetterSelect1", "UpperLowerCaseSwitch", {});
                       h.wait(1.1);
                       h.call("LetterSelect1", "UpperLowerCaseSwitch", {});
                   },
                   "buttonSwitchSprites has no entry 1"},
        LengthCase{"LetterPicturesOfTheFlashcards", "AlphabetFlashcards", "LetterSelect2", "LetterSelect2", "ABC", 25,
                   [](platform::Harness& h) { h.call("LetterSelect2", "SelectLetterZ", {}); }, "ABC has no entry 25"},
        LengthCase{"ObjectPicturesOfThePictureCards", "AlphabetPictures", "LetterSelect2", "LetterSelect2", "describer",
                   77, [](platform::Harness& h) { h.call("LetterSelect2", "SelectLetterZ", {}); },
                   "describer has no entry 77"},
        LengthCase{"KeysOfTheReader", "Alphabet", "LetterReader", "LetterReader", "letters", 51,
                   [](platform::Harness& h) {
                       // The switch comes first so that the reading runs through the second half
                       // of the array and reaches entry 51 within the 26 s.
                       h.call("SwitchLetters", "switchUpperLowerCase", {});
                       h.call("LetterReader", "ReadAlphabet", {});
                       h.wait(26);
                   },
                   "letters has no entry 51"},
        LengthCase{"MarksOfTheQuiz", "AlphabetQuiz", "AlphabetQuiz1Mngr", "AlphabetQuiz1Mngr", "results", 1,
                   [](platform::Harness& h) { h.call("AlphabetQuiz1Mngr", "PrepareNewQuestion", {}); },
                   "results has no entry 1"},
        LengthCase{"LetterPicturesOfTheQuiz", "AlphabetQuiz", "AlphabetQuiz1Mngr", "AlphabetQuiz1Mngr", "letterImages",
                   25, nullptr, ""},
        LengthCase{"ObjectPicturesOfTheQuiz", "AlphabetQuiz", "AlphabetQuiz1Mngr", "AlphabetQuiz1Mngr", "objectImages",
                   79, nullptr, ""}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

class ShortBank : public ActivityScreenTest {};

TEST_F(ShortBank, TheReaderSaysNothingItsBankLacksAndNamesEachMissingRecordOnce) {
    auto& h = harness();
    // The bank has record 0, the click, and record 1, the letter A. Letters therefore start at 1,
    // and B to Z ask for records 2 to 26.
    h.scenes().addPrefab("ShortAlphabetBank", R"({"name": "AlphabetAudioManager", "components": [
        {"class": "AlphabetAudioManager", "sounds": [{"name": "Click", "clip": "sfx/click"},
                                                     {"name": "A", "clip": "voice/alphabet/A"}]}]})");
    // Must happen before start(). Only the prefab's name changes; the object it makes is still
    // called "AlphabetAudioManager".
    for (auto& prefab : h.config().persistent)
        if (prefab.name == "AlphabetAudioBank") prefab.name = "ShortAlphabetBank";
    h.start("Alphabet");
    h.wait(2.1);
    h.call("LetterReader", "ReadAlphabet", {});
    h.wait(26);
    EXPECT_EQ(names("AlphabetAudioManager"), std::vector<std::string>{"A"}) << "only record 1 is there";
    ASSERT_EQ(loggedErrors().size(), 25u) << "one for each of the records 2 to 26";
    EXPECT_NE(loggedErrors()[0].find("LetterReader"), std::string::npos) << loggedErrors()[0];
    // The space after the number keeps "no entry 2 " from matching an entry such as 20.
    EXPECT_NE(loggedErrors()[0].find("no entry 2 "), std::string::npos) << loggedErrors()[0];
    EXPECT_NE(loggedErrors()[24].find("no entry 26 "), std::string::npos) << loggedErrors()[24];
    EXPECT_EQ(played(2).size(), 26u) << "every key still bounces";

    // Cleared so that the count below holds only what the song button causes.
    errors_.clear();
    const size_t images = h.events("image").size();
    h.tap("AlphabetSongButton");
    h.wait(1);
    ASSERT_EQ(loggedErrors().size(), 1u) << "once, not every frame";
    EXPECT_NE(loggedErrors()[0].find("no entry 120"), std::string::npos) << loggedErrors()[0];
    // With the song's record missing, the reader must not stay in its song state: the flag is off
    // and the cover is down.
    EXPECT_FALSE(h.inspect("LetterReader")["isSongOn"].get<bool>());
    EXPECT_FALSE(active("SongCover"));
    EXPECT_EQ(h.events("image").size(), images) << "the song button keeps its picture";
}

}  // namespace
}  // namespace pipit::testing
