// SPDX-License-Identifier: GPL-3.0-or-later
// The scene folders are listed when added, and a file is read the first time its scene or prefab
// is asked for: a start reads what it shows, and a file's faults are the same whenever it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../store/TemporaryDirectory.h"
#include "platform/core/SceneLibrary.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

class SceneFolders : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "scenes");
        fs::create_directories(dir_.path() / "prefabs");
    }
    void write(const fs::path& rel, const std::string& text) { std::ofstream(dir_.path() / rel) << text; }
    fs::path at(const fs::path& rel) const { return dir_.path() / rel; }

    TemporaryDirectory dir_;
    SceneLibrary library_;
};

TEST_F(SceneFolders, AFileIsReadWhenItsSceneIsFirstAskedForAndKeptFromThen) {
    write("scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
    write("scenes/Quiz.json", R"({"objects": []})");
    library_.addSceneDir(at("scenes"));
    EXPECT_EQ(library_.sceneNames(), (std::vector<std::string>{"Menu", "Quiz"})) << "every scene is known at once";

    // Changed after the folder was listed: what is read is the file as it is when first asked for.
    write("scenes/Quiz.json", R"({"objects": [{"name": "Later"}]})");
    const auto* quiz = library_.scene("Quiz");
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(quiz->error.empty()) << quiz->error;
    EXPECT_EQ(quiz->data["objects"][0]["name"], "Later");

    // Once read, it stays as read: a scene loaded again is the same scene.
    write("scenes/Quiz.json", "not json");
    EXPECT_EQ(library_.scene("Quiz"), quiz);
    EXPECT_EQ(quiz->data["objects"][0]["name"], "Later");
    EXPECT_EQ(library_.scene("Nowhere"), nullptr);
}

// Each fault reads as the same error whether the file is read at once or later.
TEST_F(SceneFolders, AFaultyFileIsAnErrorNamingWhatIsWrongWhenAskedFor) {
    struct Case {
        const char* what;
        const char* name;
        const char* error;  // the start of the entry's error
    };
    write("scenes/Broken.json", "{\"objects\": [");
    write("scenes/List.json", "[1, 2]");
    write("scenes/Gone.json", "{}");
    fs::create_directories(at("scenes/Folder.json"));
    library_.addSceneDir(at("scenes"));
    fs::remove(at("scenes/Gone.json"));
    for (const Case& c : {Case{"malformed", "Broken", "malformed JSON"},
                          Case{"not an object", "List", "the file must hold one JSON object"},
                          Case{"removed since listed", "Gone", "cannot be read (No such file or directory)"},
                          Case{"a folder", "Folder", "is not a file"}}) {
        SCOPED_TRACE(c.what);
        const auto* entry = library_.scene(c.name);
        ASSERT_NE(entry, nullptr) << "a listed scene is known even when its file is faulty";
        EXPECT_TRUE(entry->data.is_null());
        EXPECT_EQ(entry->error.rfind(c.error, 0), 0u) << entry->error;
        EXPECT_EQ(entry->file, at(std::string("scenes/") + c.name + ".json"));
    }
}

TEST_F(SceneFolders, ALaterFolderReplacesAnEarliersSceneAndPrefabsAreKnownWithoutBeingRead) {
    fs::create_directories(at("more"));
    write("scenes/Farm.json", R"({"objects": [{"name": "Authored"}]})");
    write("more/Farm.json", R"({"objects": [{"name": "Built"}]})");
    write("prefabs/Card.json", "not json");
    library_.addSceneDir(at("scenes"));
    library_.addSceneDir(at("more"));
    library_.addPrefabDir(at("prefabs"));
    EXPECT_EQ(library_.scene("Farm")->data["objects"][0]["name"], "Built");
    EXPECT_TRUE(library_.hasPrefab("Card"));
    EXPECT_FALSE(library_.hasPrefab("Farm")) << "scenes and prefabs are apart";
    EXPECT_EQ(library_.prefab("Card")->error.rfind("malformed JSON", 0), 0u);
}

}  // namespace
}  // namespace platform::testing
