// SPDX-License-Identifier: GPL-3.0-or-later
// Arrays of the wrong length: the content check names the file, the object, the component and its
// field; and a lookup by position past the end of an array, at run time, shows or plays nothing
// and logs one error naming the component and the index.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "NumberScreenHarness.h"
#include "platform/core/SceneBuilder.h"

namespace pipit::testing {
namespace {

// The scene as the app reads it: authored, or written out by the content build (the scenes with
// rows of keys).
nlohmann::json readScene(const std::string& scene) {
    const fs::path authored = fs::path(PIPIT_CONTENT_DIR) / "scenes" / (scene + ".json");
    // The authored file wins when both exist. A scene found in neither place leaves the stream
    // unopened, and the parse then throws, so the test fails here instead of running on an empty
    // scene.
    std::ifstream in(fs::exists(authored) ? authored : fs::path(PIPIT_ASSETS_DIR) / "scenes" / (scene + ".json"));
    return nlohmann::json::parse(in);
}

// The component of `className` among the screen's objects.
nlohmann::json& componentOf(nlohmann::json& scene, const std::string& className) {
    // Searches the content of the scene's first object and returns the first match by reference
    // into `scene`, so what a test assigns through it changes the scene that is dumped afterwards.
    // The reference is good as long as `scene` lives.
    for (auto& object : scene["objects"][0]["params"]["content"])
        if (object.contains("components"))
            for (auto& component : object["components"])
                if (component["class"] == className) return component;
    // Throwing makes a renamed or moved component fail the test with its name, where a quiet
    // fallback would leave the scene intact.
    throw std::runtime_error("no " + className + " in the scene");
}

struct ShortArray {
    const char* name;
    const char* scene;
    const char* component;
    const char* field;
    // For example 19 of the reader's 20 keys drops the last one, and 21 adds the first again at
    // the end.
    int length;             // the entries kept; more than authored repeats the first
    const char* problem;    // what the message says
};

// Found by GoogleTest through the namespace of the type; a failing case is then printed by its
// name.
void PrintTo(const ShortArray& c, std::ostream* out) { *out << c.name; }

nlohmann::json withLength(nlohmann::json array, int length) {
    // Made an array explicitly: a default json value is null, and with a length of 0 the loop adds
    // nothing, so the field would be written as null and not as an empty array.
    nlohmann::json out = nlohmann::json::array();
    // The remainder wraps round to the start: with 20 entries and a length of 21, the last index
    // is 20 % 20 = 0. A length above 0 needs an array with at least one entry.
    for (int i = 0; i < length; ++i) out.push_back(array[static_cast<size_t>(i) % array.size()]);
    return out;
}

class ArrayOfTheWrongLength : public NumberScreenTest, public ::testing::WithParamInterface<ShortArray> {};

TEST_P(ArrayOfTheWrongLength, IsReportedNamingTheComponentAndItsField) {
    const auto& c = GetParam();
    auto scene = readScene(c.scene);
    auto& component = componentOf(scene, c.component);
    component[c.field] = withLength(component[c.field], c.length);
    // The damaged copy is registered under a name of its own, so the intact scene can still be
    // started below and the message must name scenes/Broken.json.
    auto& h = harness({{"Broken", scene.dump()}});
    h.start(c.scene);
    const auto built = platform::SceneBuilder(h.engine(), h.scenes()).buildScene("Broken");
    // One wrong array must give exactly one error. The message is evaluated only on a failure,
    // when there are either no errors or at least two, so entry 1 exists and is the first one too
    // many.
    ASSERT_EQ(built.errors.size(), 1u) << (built.errors.empty() ? "" : built.errors[1]);
    const std::string& error = built.errors[0];
    EXPECT_NE(error.find("scenes/Broken.json"), std::string::npos) << error;
    // The pieces make one run of text, such as "NumberSelect1.ABC: has 9 pictures for the 10
    // cards", so the component, the field and the count must stand together in that order.
    EXPECT_NE(error.find(std::string(c.component) + "." + c.field + ": " + c.problem), std::string::npos) << error;
    EXPECT_TRUE(built.objects.empty()) << "the scene is not loaded";
}

// The reader is tried on both sides of its 20 keys, since a surplus key is an error too. The game
// gets an empty array, which must be reported as 0 pictures and not pass as a field left out.
INSTANTIATE_TEST_SUITE_P(
    Components, ArrayOfTheWrongLength,
    ::testing::Values(
        ShortArray{"FlashcardPictures", "Numbers", "NumberSelect1", "ABC", 9, "has 9 pictures for the 10 cards"},
        ShortArray{"CountingNumberPictures", "Counting", "NumberSelect2", "ABC", 10, "has 10 pictures for the 20 cards"},
        ShortArray{"CountingPictures", "Counting", "NumberSelect2", "describer", 19, "has 19 pictures for the 20 cards"},
        ShortArray{"ReaderKeysTooFew", "NumberKeys", "NumberReader", "numbers", 19, "has 19 keys"},
        ShortArray{"ReaderKeysTooMany", "NumberKeys", "NumberReader", "numbers", 21, "has 21 keys"},
        ShortArray{"QuizPictures", "NumbersQuiz", "NumbersQuiz1Mngr", "letterImages", 9, "has 9 pictures for the 10 numbers"},
        ShortArray{"GamePictures", "NumbersGame", "NumbersGame1Mngr", "numberImages", 0, "has 0 pictures for the 10 numbers"}),
    [](const ::testing::TestParamInfo<ShortArray>& info) { return std::string(info.param.name); });

TEST_F(NumberScreenTest, CheckContentReportsAShortArrayAndFails) {
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal that follows clears what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("pipit-number-arrays-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(PIPIT_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    auto scene = readScene("NumbersGame");
    // Two plain strings in braces become a JSON array of two entries; nlohmann makes an object
    // only of a list of pairs.
    componentOf(scene, "NumbersGame1Mngr")["numberImages"] = {"balloons/1", "balloons/2"};
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the command below reads the file.
    std::ofstream(root / "content" / "scenes" / "NumbersGame.json") << scene.dump(2);

    // Only the content comes from the damaged copy; the assets are the built ones. The error
    // stream is joined to the output because the pipe carries standard output alone.
    const std::string command = std::string(PIPIT_BINARY) + " --check-content --content " + (root / "content").string() +
                                " --assets " + PIPIT_ASSETS_DIR + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Closed after the output has been read to its end: pclose waits for the command, which could
    // otherwise block on a full pipe.
    const int status = pclose(pipe);
    fs::remove_all(root);
    // A command ended by a signal counts as -1, so a crash can't pass for the exit code 1 that a
    // failed check gives.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
    EXPECT_NE(output.find("scenes/NumbersGame.json > "), std::string::npos) << output;
    EXPECT_NE(output.find("object 'Canvas/Activity/Content/Game': NumbersGame1Mngr.numberImages: has 2 pictures for the 10 "
                          "numbers: entry i is the number i+1"),
              std::string::npos)
        << output;
}

// ---- Run-time lookups past the end ---------------------------------------------------------------

// A component added while a screen runs, with none of its authored arrays: it starts, finds the
// screen's objects by name and looks its pictures up by position.
struct LooseComponent {
    const char* name;
    const char* scene;
    const char* component;
    // Compared by position, each as a part of the logged message, so an entry may stop before a
    // detail that varies.
    std::vector<std::string> errors;  // the errors its start logs, in order
};

void PrintTo(const LooseComponent& c, std::ostream* out) { *out << c.name; }

class ComponentWithoutItsArrays : public NumberScreenTest, public ::testing::WithParamInterface<LooseComponent> {};

TEST_P(ComponentWithoutItsArrays, ShowsNothingAndNamesTheComponentArrayAndIndex) {
    const auto& c = GetParam();
    auto& h = harness({}, 5);
    h.start(c.scene);
    h.wait(0.1);
    // Counted after the screen's own start, so that a later difference can come only from the
    // loose component or from the two frames it runs.
    const size_t pictures = h.events("image").size();
    auto& loose = h.engine().createObject("Loose");
    loose.addComponent(*h.engine().registry().find(c.component));
    h.frames(2);
    // Stops the test on a different count, because the loop below indexes the log by the positions
    // of the expected errors.
    ASSERT_EQ(loggedErrors().size(), c.errors.size());
    for (size_t i = 0; i < c.errors.size(); ++i) EXPECT_NE(loggedErrors()[i].find(c.errors[i]), std::string::npos) << loggedErrors()[i];
    EXPECT_EQ(h.events("image").size(), pictures) << "no picture is shown";
}

std::vector<std::string> gameErrors() {
    // One per balloon, whichever index it drew.
    return std::vector<std::string>(10, "NumbersGame1Mngr: numberImages has no entry ");
}

// The counting cards log two errors, since their first card looks up a number picture and then a
// describer; the flashcards have no second picture.
INSTANTIATE_TEST_SUITE_P(
    Components, ComponentWithoutItsArrays,
    ::testing::Values(
        LooseComponent{"Flashcards", "Numbers", "NumberSelect1", {"NumberSelect1: ABC has no entry 0 (it holds 0)"}},
        LooseComponent{"CountingCards", "Counting", "NumberSelect2",
                       {"NumberSelect2: ABC has no entry 0 (it holds 0)", "NumberSelect2: describer has no entry 0 (it holds 0)"}},
        LooseComponent{"Game", "NumbersGame", "NumbersGame1Mngr", gameErrors()}),
    [](const ::testing::TestParamInfo<LooseComponent>& info) { return std::string(info.param.name); });

TEST_F(NumberScreenTest, TheQuizWithoutItsPicturesAsksAllTheSameAndNamesEachMissingPicture) {
    auto& h = harness();
    h.start("NumbersQuiz");
    auto& loose = h.engine().createObject("Loose");
    loose.addComponent(*h.engine().registry().find("NumbersQuiz1Mngr"));
    h.frames(2);
    ASSERT_EQ(loggedErrors().size(), 3u) << "one for each balloon's number";
    for (const auto& error : loggedErrors())
        EXPECT_NE(error.find("NumbersQuiz1Mngr: letterImages has no entry "), std::string::npos) << error;
    // The screen's own quiz has the same class, so the object name picks out the added one. A
    // selected number shows that the question was still chosen without its pictures.
    EXPECT_FALSE(h.inspect("NumbersQuiz1Mngr", "Loose")["selectedLetter"].get<std::string>().empty());
}

TEST_F(NumberScreenTest, AReadingPastTheEndOfAShortBankPlaysNothingThereAndNamesEachPlace) {
    auto& h = harness();
    // The click takes position 0, which puts the number n at position n. With 1 to 11 after it the
    // bank holds 12 entries, and position 12 is the first past the end.
    std::string records = R"({"name": "Click", "clip": "sfx/click"})";
    for (int n = 1; n <= 11; ++n) records += R"(, {"name": ")" + std::to_string(n) + R"(", "clip": "voice/numbers/)" + std::to_string(n) + R"("})";
    h.scenes().addPrefab("ShortNumbersBank", R"({"name": "NumbersAudioManager", "components": [
        {"class": "NumbersAudioManager", "sounds": [)" + records + "]}]}");
    // The bank is exchanged in the configuration before the start, so the screen comes up with the
    // short one and the scene itself stays as shipped.
    for (auto& prefab : h.config().persistent)
        if (prefab.name == "NumbersAudioBank") prefab.name = "ShortNumbersBank";
    h.start("NumberKeys");
    h.tap("ReadAllButton");
    h.wait(40);
    std::vector<std::string> read;
    for (const auto& e : h.events("sound"))
        if (e["owner"] == "NumbersAudioManager") read.push_back(e["name"]);
    EXPECT_EQ(read, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    ASSERT_EQ(loggedErrors().size(), 9u) << "the places 12 to 20";
    // Error 0 belongs to place 12 and error 8 to place 20, so the missing places must be reported
    // in reading order, one error for each.
    for (int n = 12; n <= 20; ++n)
        EXPECT_NE(loggedErrors()[static_cast<size_t>(n - 12)].find("NumberReader: the numbers bank's sounds has no entry " +
                                                                   std::to_string(n) + " (it holds 12)"),
                  std::string::npos)
            << loggedErrors()[static_cast<size_t>(n - 12)];
    EXPECT_FALSE(h.inspect("NumberReader")["isReadingNumbers"].get<bool>()) << "the reading ends as always";
    EXPECT_EQ(clips("Key20").size(), 1u) << "the keys still bounce";
}

}  // namespace
}  // namespace pipit::testing
