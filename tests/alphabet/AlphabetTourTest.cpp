// The scripted tour of the alphabet (AlphabetTour.txt), run by the built binary headless as a
// person would run it: each of the five letter screens opens from the alphabet submenu, holds the
// theme song while it runs, says what its script plays, and goes home with the theme song back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../backend/headless/ContentBuild.h"

namespace {

namespace fs = std::filesystem;

struct Segment {
    std::string scene;
    double opened;                  // when its load was asked for
    std::vector<std::string> said;  // the alphabet bank's plays, in order
};

struct Theme {
    double t;
    std::string op;
};

TEST(AlphabetTour, OpensEachLetterScreenFromTheSubmenuPlaysItAndComesHomeToTheThemeSong) {
    ASSERT_TRUE(platform::testing::contentBuilt()) << platform::testing::contentBuildMissing();
    const fs::path dir = fs::temp_directory_path() / ("pipit-alphabet-tour-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = std::string(PIPIT_BINARY) + " --headless --script " PIPIT_SOURCE_DIR
                                "/tests/alphabet/AlphabetTour.txt --prefs " + (dir / "prefs.json").string() +
                                " --pref WelcomeParents=1 --trace " + (dir / "trace.jsonl").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    // The trace cut at each scene load asked for, and the theme song's operations.
    std::vector<Segment> segments;
    std::vector<Theme> theme;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["ev"] == "scene" && segments.empty()) segments.push_back({e["name"], 0, {}});
        if (e["ev"] == "load") segments.push_back({e["name"], e["t"], {}});
        if (e["ev"] != "sound") continue;
        if (e["name"] == "ThemeSong") theme.push_back({e["t"], e["op"]});
        if (segments.empty()) continue;
        if (e["owner"] == "AlphabetAudioManager" && e["op"] == "play" && e["name"] != "Click")
            segments.back().said.push_back(e["name"]);
        if (e["name"] == "AlphabetSong" && e["op"] == "stop") segments.back().said.push_back("stop AlphabetSong");
    }
    fs::remove_all(dir);

    std::vector<std::string> scenes;
    for (const auto& s : segments) scenes.push_back(s.scene);
    const std::vector<std::string> activities = {"Letters", "AlphabetFlashcards", "AlphabetPictures", "Alphabet",
                                                 "AlphabetQuiz"};
    std::vector<std::string> expected = {"MainMenu", "Alphabet_SubMenu"};
    for (const auto& a : activities) expected.insert(expected.end(), {a, "Alphabet_SubMenu"});
    ASSERT_EQ(scenes, expected);

    // The theme plays from the start into the submenu; each activity's button holds it, and the
    // way home brings it back.
    auto themeBetween = [&](double from, double to) {
        std::vector<std::string> ops;
        for (const auto& t : theme)
            if (t.t >= from - 0.0005 && t.t < to - 0.0005) ops.push_back(t.op);
        return ops;
    };
    EXPECT_EQ(themeBetween(0, segments[2].opened), std::vector<std::string>{"play"});
    for (size_t i = 2; i + 1 < segments.size(); i += 2) {
        SCOPED_TRACE(segments[i].scene);
        EXPECT_EQ(themeBetween(segments[i].opened, segments[i + 1].opened), std::vector<std::string>{"stop"});
        const double next = i + 2 < segments.size() ? segments[i + 2].opened : 1e9;
        EXPECT_EQ(themeBetween(segments[i + 1].opened, next), std::vector<std::string>{"play"}) << "back home";
    }

    const std::map<std::string, std::vector<std::string>> said = {
        // The case switch says the letter again; the stop lets the letter shown just before it be said.
        {"Letters", {"A", "B", "C", "C", "D", "E", "F"}},
        {"AlphabetFlashcards", {"AlphabetFlashcardsIntro", "A", "*", "C", "*", "D", "*"}},
        {"AlphabetPictures", {"AlphabetPicturesIntro", "A", "describerA0", "describerA1", "describerA2", "S",
                              "describerS0", "describerS1", "describerS2"}},
    };
    for (const auto& s : segments) {
        const auto it = said.find(s.scene);
        if (it == said.end()) continue;
        SCOPED_TRACE(s.scene);
        ASSERT_EQ(s.said.size(), it->second.size());
        for (size_t k = 0; k < s.said.size(); ++k)
            if (it->second[k] == "*") EXPECT_EQ(s.said[k].substr(0, 9), "describer") << k;
            else EXPECT_EQ(s.said[k], it->second[k]) << k;
    }
    const Segment& reader = segments[2 + 2 * 3];
    ASSERT_EQ(reader.scene, "Alphabet");
    std::vector<std::string> reading = {"AlphabetIntro", "M"};
    for (char c = 'A'; c <= 'Z'; ++c) reading.emplace_back(1, c);
    reading.insert(reading.end(), {"AlphabetSong", "stop AlphabetSong"});
    EXPECT_EQ(reader.said, reading) << "home from the reader silences the song";

    const Segment& quiz = segments[2 + 2 * 4];
    ASSERT_EQ(quiz.scene, "AlphabetQuiz");
    ASSERT_GE(quiz.said.size(), 6u);
    EXPECT_EQ(quiz.said[0], "AlphabetQuizIntro");
    int praise = 0;
    for (const auto& name : quiz.said) praise += name.rfind("RightAnswer", 0) == 0;
    EXPECT_EQ(praise, 1) << "one of the three options was right";
}

}  // namespace
