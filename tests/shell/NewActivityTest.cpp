// A new activity is one entry of the catalog's tree of menus: on a scratch copy of the real content,
// with the real content build (quick fake voices), the scene generators and the built binary, and
// no change to the code, the entry gives a button at the end of its submenu that says its name from
// the universal bank and opens its scene, whose topic frame takes the child home to that submenu.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int exitCode;
    std::string output;
};

CommandRun run(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The activity's own screen: a topic frame with nothing to say, and its home button.
constexpr const char* kInsectsScene = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1920, 1080]}], "children": [
    {"name": "HomeButton", "components": [
      {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "offsetMin": [40, -200], "offsetMax": [200, -40]},
      {"class": "Image", "color": [1, 1, 1, 1]},
      {"class": "Button", "bindings": [{"target": "UIMngr", "operation": "GoHome"}]}]}]},
  {"name": "UIMngr", "components": [{"class": "UIMngr", "completeInitiationTime": 0}]}]})";

class NewActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(PIPIT_ASSETS_DIR) / "pictures.json")) GTEST_SKIP() << "the content build has not run";
        root_ = fs::temp_directory_path() / ("pipit-new-activity-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(PIPIT_CONTENT_DIR, content(), fs::copy_options::recursive);
        // The pictures are the real build's: the new button uses one of them.
        fs::create_directories(assets());
        fs::copy_file(fs::path(PIPIT_ASSETS_DIR) / "pictures.json", assets() / "pictures.json");
        fs::create_directory_symlink(fs::path(PIPIT_ASSETS_DIR) / "pictures", assets() / "pictures");
    }
    void TearDown() override {
        if (!root_.empty()) fs::remove_all(root_);
    }

    fs::path content() const { return root_ / "content"; }
    fs::path assets() const { return root_ / "assets"; }

    // The content steps as the build runs them.
    void buildContent() {
        // Fake voices are quick; their cache is kept beside the real one for the next run.
        const fs::path cache = fs::path(PIPIT_ASSETS_DIR).parent_path() / "test-content-cache";
        const std::string steps = "python3 " PIPIT_SOURCE_DIR "/tools/build_content.py --content " + quoted(content()) +
                                  " --out " + quoted(assets()) + " --app " + PIPIT_BINARY +
                                  " --fake-voices --no-pictures --cache " + quoted(cache);
        const CommandRun done = run(steps);
        ASSERT_EQ(done.exitCode, 0) << steps << "\n" << done.output;
    }

    std::vector<nlohmann::json> trace(const std::string& script) {
        writeText(root_ / "script.txt", script);
        const fs::path file = root_ / "trace.jsonl";
        const CommandRun done = run(std::string(PIPIT_BINARY) + " --headless --content " + quoted(content()) + " --assets " +
                             quoted(assets()) + " --prefs " + quoted(root_ / "prefs.json") +
                             " --pref WelcomeParents=1 --trace " + quoted(file) + " --script " + quoted(root_ / "script.txt"));
        EXPECT_EQ(done.exitCode, 0) << done.output;
        EXPECT_EQ(done.output.find("[error]"), std::string::npos) << done.output;
        std::vector<nlohmann::json> events;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    fs::path root_;
};

TEST_F(NewActivityTest, OneCatalogEntryGivesASpokenButtonThatOpensItsSceneAndComesHome) {
    const fs::path menus = content() / "catalog" / "menus.json";
    auto tree = readJson(menus);
    tree["Animals_SubMenu"]["buttons"].push_back(
        {{"scene", "Insects"}, {"label", "Insects"}, {"picture", "emoji:ant"}, {"frame", "topic"}});
    writeText(menus, tree.dump(2));
    writeText(content() / "scenes" / "Insects.json", kInsectsScene);
    buildContent();

    // Laid out after the other five, so the strip grows by one button and its gap.
    const auto scene = readJson(assets() / "scenes" / "Animals_SubMenu.json");
    const auto& params = scene["objects"][0]["params"];
    ASSERT_EQ(params["buttons"].size(), 6u);
    EXPECT_EQ(params["buttons"][5]["params"]["scene"], "Insects");
    EXPECT_EQ(params["buttons"][5]["position"][0].get<double>() - params["buttons"][4]["position"][0].get<double>(), 440);
    EXPECT_EQ(params["contentOffsetMax"][0].get<double>() - params["contentOffsetMin"][0].get<double>(), 2740);

    const auto check = run(std::string(PIPIT_BINARY) + " --check-content --content " + quoted(content()) + " --assets " +
                           quoted(assets()));
    EXPECT_EQ(check.exitCode, 0) << check.output;

    const auto events = trace("start Animals_SubMenu\ntap Insects\nwait 0.5\ntap HomeButton\nwait 0.5\n");
    auto first = [&](const std::string& kind, const std::string& field, const nlohmann::json& value) {
        for (const auto& e : events)
            if (e["ev"] == kind && e.value(field, nlohmann::json()) == value) return e;
        return nlohmann::json();
    };
    EXPECT_EQ(first("tap", "button", "Insects")["hit"], "Insects");
    const auto said = first("sound", "clip", "voice/universal/Insects");
    EXPECT_EQ(said["owner"], "UniversalAudioManager");
    EXPECT_EQ(said["op"], "play");
    EXPECT_FALSE(first("scene", "name", "Insects").is_null()) << "the scene opened";
    EXPECT_EQ(first("sound", "name", "ThemeSong")["op"], "play");
    std::vector<std::string> scenes, theme;
    for (const auto& e : events) {
        if (e["ev"] == "scene") scenes.push_back(e["name"]);
        if (e["ev"] == "sound" && e["name"] == "ThemeSong") theme.push_back(e["op"]);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Animals_SubMenu", "Insects", "Animals_SubMenu"}));
    EXPECT_EQ(theme, (std::vector<std::string>{"play", "stop", "play"})) << "an activity holds the theme, its menu plays it again";
}

}  // namespace
