// The built binary, run as a person or CI would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../platform/backend/headless/ContentBuild.h"
#include "app/InstanceLock.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    int exitCode;
    std::string output;
};

Run pipit(const std::string& args) {
    const std::string command = std::string(PIPIT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("pipit-bin-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const fs::path& rel, const std::string& text) const {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel) << text;
    }
};

TEST(PipitBinary, CheckContentNamesTheFileObjectAndFieldOfABrokenScene) {
    TempDir dir;
    dir.write("content/app.json", R"({"launchScene": "Broken"})");
    dir.write("content/scenes/Broken.json",
              R"({"objects": [{"name": "Greeter", "components": [{"class": "DemoGreeter", "delya": 1}]}]})");
    dir.write("assets/manifest.json", R"({"pictures": {}, "clips": {}})");
    const auto run = pipit("--check-content --content " + (dir.path / "content").string() + " --assets " +
                           (dir.path / "assets").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Broken.json: object 'Greeter': DemoGreeter: unknown field 'delya'"), std::string::npos) << run.output;
}

TEST(PipitBinary, CheckContentPassesOnTheRealContent) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    const auto run = pipit("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(PipitBinary, HeadlessScriptWritesATraceOfJsonLines) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("demo.txt", "start Demo\nwait 2.1\ntap GreetButton\nwait 1\ninspect DemoGreeter\nobject Cover\nquit\ntap Nowhere\n");
    const auto trace = dir.path / "trace.jsonl";
    const auto run = pipit("--headless --script " + (dir.path / "demo.txt").string() + " --trace " + trace.string() +
                           " --prefs " + (dir.path / "prefs.json").string() + " --pref DemoGreetings=41 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(trace);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    auto first = [&](const std::string& kind, const std::string& owner = {}) {
        for (auto& e : events)
            if (e["ev"] == kind && (owner.empty() || e["owner"] == owner)) return e;
        return nlohmann::json();
    };
    EXPECT_EQ(first("scene")["name"], "Demo");
    EXPECT_EQ(first("sound", "DemoGreeter")["clip"], "voice/alphabet/A");
    EXPECT_EQ(first("inspect")["fields"]["greetings"], 42) << "--pref wrote the store before boot";
    EXPECT_EQ(first("object")["active"], false);
    for (auto& e : events) {
        ASSERT_TRUE(e.contains("t") && e.contains("ev")) << e.dump();
        const double t = e["t"].get<double>();
        EXPECT_DOUBLE_EQ(t, std::round(t * 1000) / 1000);
    }
}

// What the content build checks the catalog against: the sounds each class declares, read without
// any content (the content is built after it), so a broken menu tree does not stand in the way.
TEST(PipitBinary, ListSoundsPrintsWhatEachClassPlaysByBankWithoutReadingTheContent) {
    TempDir dir;
    dir.write("assets/menu-tree.json", "{ broken");
    const auto run = pipit("--list-sounds --assets " + (dir.path / "assets").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto listing = nlohmann::json::parse(run.output);
    const auto& menu = listing.at("MenuUIMngr");
    EXPECT_EQ(menu.at("UniversalAudioManager"), (nlohmann::json{{"names", {"Click"}}, {"argumentOf", {"ReadCategoryName"}}}));
    EXPECT_EQ(menu.at("UniversalMusicManager").at("names"), nlohmann::json{"ThemeSong"});
    EXPECT_EQ(listing.at("UIMngr").at("UniversalAudioManager").at("names"), nlohmann::json{"Click"});
    const auto& music = listing.at("MusicOnOff").at("UniversalMusicManager");
    EXPECT_EQ(music.at("names"), nlohmann::json{"ThemeSong"});
    EXPECT_EQ(music.at("optional"), (nlohmann::json{"Quiz1Song", "Quiz2Song", "Game1Song", "SequenceSong"}));

    const auto& alphabet = listing.at("AlphabetAudioManager").at("AlphabetAudioManager");
    EXPECT_EQ(alphabet.at("minimumRecords"), 121);
    const auto& positions = alphabet.at("positions");
    ASSERT_EQ(positions.size(), 27u);
    EXPECT_EQ(positions.front(), (nlohmann::json{1, "A"}));
    EXPECT_EQ(positions[25], (nlohmann::json{26, "Z"}));
    EXPECT_EQ(positions.back(), (nlohmann::json{120, "AlphabetSong"}));
    const auto& numbers = listing.at("NumbersAudioManager").at("NumbersAudioManager");
    EXPECT_EQ(numbers.at("minimumRecords"), 21);
    EXPECT_EQ(numbers.at("positions").back(), (nlohmann::json{20, "20"}));

    EXPECT_FALSE(listing.contains("ObjectSelector")) << "it plays its own records, from no bank";
}

TEST(PipitBinary, BadUsageAndMissingStepsExitWithTwo) {
    TempDir dir;
    dir.write("bad.txt", "wait 0.5\ntap Nowhere\n");
    dir.write("content/app.json", R"({"launchScene": "Empty"})");
    dir.write("content/scenes/Empty.json", R"({"objects": []})");
    dir.write("assets/manifest.json", "{}");
    const std::string script = "--headless --content " + (dir.path / "content").string() + " --assets " +
                               (dir.path / "assets").string() + " --prefs " + (dir.path / "p.json").string() +
                               " --script " + (dir.path / "bad.txt").string();
    for (const std::string& args : {std::string("--screen 1920"), std::string("--pref NoValue"),
                                    std::string("--frobnicate"), script}) {
        const auto run = pipit(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    const auto run = pipit(script);
    EXPECT_NE(run.output.find("bad.txt:2: no active object named 'Nowhere'"), std::string::npos) << run.output;
}

// A parent's desktop: one copy per preference file, a clear word without a display, --help and
// --version, and a quiet log unless asked.
TEST(PipitBinary, ASecondCopyOnTheSamePreferencesDoesNotStart) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("s.txt", "start MainMenu\nwait 1\ntap MusicSwitch\nquit\n");
    const auto prefs = dir.path / "prefs.json";
    const std::string args = "--headless --script " + (dir.path / "s.txt").string() + " --prefs " + prefs.string();
    {
        pipit::InstanceLock running(prefs);  // the first copy, as far as the lock goes
        ASSERT_TRUE(running.held()) << running.problem();
        const auto second = pipit(args);
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.output.find("Pipit is already running on " + prefs.string()), std::string::npos) << second.output;
        EXPECT_FALSE(fs::exists(prefs)) << "it wrote nothing";
        const auto elsewhere = pipit("--headless --script " + (dir.path / "s.txt").string() + " --prefs " +
                                     (dir.path / "other.json").string());
        EXPECT_EQ(elsewhere.exitCode, 0) << "another preference file is another user's\n" << elsewhere.output;
    }
    const auto after = pipit(args);
    EXPECT_EQ(after.exitCode, 0) << "the lock goes with the copy that held it\n" << after.output;
    EXPECT_TRUE(fs::exists(prefs));
}

TEST(PipitBinary, WithoutADisplayItSaysToUseHeadlessAndExitsWithTwo) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(PIPIT_BINARY) +
                                " --prefs " + (dir.path / "prefs.json").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << output;
    EXPECT_NE(output.find("no display to open a window on"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

TEST(PipitBinary, HelpAndVersionAnswerAndTheLogIsQuietUnlessAsked) {
    const auto help = pipit("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Ctrl+Q"), std::string::npos) << "it says how to quit";
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const auto version = pipit("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("pipit ") + PIPIT_VERSION_TEXT + "\n");
    EXPECT_EQ(pipit("--seed 3 --help --frobnicate").exitCode, 2) << "a bad option is still bad usage";

    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    TempDir dir;
    dir.write("s.txt", "start MainMenu\nwait 1\ntap MusicSwitch\nquit\n");
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        fs::remove(dir.path / "prefs.json");
        const auto run = pipit(std::string(verbose ? "--verbose " : "") + "--headless --script " +
                               (dir.path / "s.txt").string() + " --prefs " + (dir.path / "prefs.json").string() +
                               " --pref WelcomeParents=1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[info] MusicSwitch") != std::string::npos, verbose) << run.output;
    }
}

}  // namespace
