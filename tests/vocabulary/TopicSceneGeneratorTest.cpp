// SPDX-License-Identifier: GPL-3.0-or-later
// The generator of the topic scenes: on broken catalogs it stops with a message naming the file,
// the card and the field, and writes no scene; on good ones the shield lifts a short pause after
// the introduction the content build made.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit code is -1 if the generator did not end by itself, for example when a signal killed it.
// The output holds both of its streams.
struct GeneratorRun {
    int exitCode;
    std::string output;
};

GeneratorRun generate(const fs::path& content, const fs::path& out) {
    // The source directory is a macro joined in as a string literal. The single quotes keep paths
    // with spaces whole, and 2>&1 sends error messages into the pipe, where the tests look for
    // them.
    const std::string command = "python3 '" PIPIT_SOURCE_DIR "/tools/scenes/build_topic_scenes.py' --content '" +
                                content.string() + "' --out '" + out.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[1024];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Reading goes on to the end of the output first. pclose then waits for the process, so the
    // files it wrote are finished when this function returns.
    const int status = pclose(pipe);
    // The wait status is not the exit code itself, and WEXITSTATUS has a meaning only if the
    // process exited normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The content build's manifest, as far as the generator reads it: the length of each intro clip.
void writeManifest(const fs::path& assets, const nlohmann::json& introLengths) {
    // Starts as an object, so that no lengths at all would give {} rather than null.
    nlohmann::json clips = nlohmann::json::object();
    // The key is the scene name: {"Cats", 2.0} becomes the clip voice/topics/Cats/intro with
    // length 2.0. The audio file named in the entry is not created.
    for (const auto& [scene, length] : introLengths.items())
        clips["voice/topics/" + scene + "/intro"] = {{"file", "audio/intro.ogg"}, {"length", length}};
    fs::create_directories(assets);
    std::ofstream(assets / "manifest.json") << nlohmann::json{{"clips", clips}}.dump();
}

// Each case puts one broken topic beside a good one, always in Bad.json, so that name has to
// appear in the message whatever the text inside says.
TEST(TopicSceneGenerator, ABrokenTopicIsNamedWithItsCardAndFieldAndNothingIsWritten) {
    struct Case {
        const char* topic;
        const char* says;
    };
    const char* good = R"({"scene": "Good", "title": "Good", "introCover": 3,
                           "cards": [{"word": "Cat", "picture": "emoji:cat", "comment": "Miaow."}]})";
    // Card numbers in the messages count from 0, so the faulty Dog is cards[1]. The message is
    // searched for within the output, so a case with a second fault, such as "soon" with no cards,
    // only requires the listed one to be named.
    const Case cases[] = {
        {R"({"scene": "Bad", "title": "Bad", "introCover": 3,
             "cards": [{"word": "Cat", "picture": "emoji:cat", "comment": "Miaow."},
                       {"word": "Dog", "picture": "dog.png", "comment": "Woof."}]})",
         "catalog/topics/Bad.json cards[1]: field 'picture' is 'dog.png', not 'emoji:<icon>' or 'composed:<name>'"},
        {R"({"scene": "Bad", "title": "Bad", "introCover": 3, "cards": [{"picture": "emoji:cat", "comment": "Miaow."}]})",
         "catalog/topics/Bad.json cards[0]: field 'word' must be a non-empty text"},
        {R"({"scene": "Bad", "title": "Bad", "introCover": 3, "cards": [{"word": "Cat", "picture": "emoji:cat"}]})",
         "catalog/topics/Bad.json cards[0]: field 'comment' must be a non-empty text"},
        {R"({"scene": "Bad", "title": "Bad", "introCover": 3, "cards": []})",
         "catalog/topics/Bad.json: field 'cards' must list at least one card"},
        {R"({"scene": "Bad", "title": "Bad", "introCover": "soon", "cards": []})",
         "catalog/topics/Bad.json: field 'introCover' must be a number of seconds"},
        {R"({"scene": "Bda", "title": "Bad", "introCover": 3, "cards": []})",
         "catalog/topics/Bad.json: field 'scene' is 'Bda' but the file is named Bad.json"},
        {R"({"scene": "Bad", "title": "Bad", "introCover": 3,)", "catalog/topics/Bad.json: not valid JSON"},
    };
    const fs::path root = fs::temp_directory_path() / ("pipit-topic-generator-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // A fresh tree for each case, so no scene or catalog file from the case before can sway
        // the result.
        fs::remove_all(root);
        fs::create_directories(root / "content" / "catalog" / "topics");
        std::ofstream(root / "content" / "catalog" / "topics" / "Bad.json") << c.topic;
        std::ofstream(root / "content" / "catalog" / "topics" / "Good.json") << good;
        // Both topics get their introduction length, which leaves the broken catalog file as the
        // reason to stop.
        writeManifest(root / "assets", {{"Bad", 2.0}, {"Good", 2.0}});
        const GeneratorRun run = generate(root / "content", root / "assets");
        // Exactly 1 is expected, so a generator killed by a signal, reported as -1, does not pass
        // as a proper refusal.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(root / "assets" / "scenes" / "Good.json")) << "a good topic beside a bad one waits";
    }
    fs::remove_all(root);
}

// The expected time is the length plus 0.5 s, rounded up to a tenth, but at most introCover. So
// 1.97 gives 2.47 and then 2.5, 2.01 gives 2.51 and then 2.6, and 3.0 would give 3.5 but is held
// to 3.2.
struct CoverCase {
    const char* name;
    double introLength;
    double introCover;  // the longest the catalog lets the shield stay up
    double expected;
};

// GoogleTest finds this through the namespace of the type, so it must stay beside CoverCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

class TopicSceneCovers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(TopicSceneCovers, TheShieldLiftsAndTheFirstCardIsNamedHalfASecondAfterTheIntroduction) {
    const CoverCase& c = GetParam();
    // All cases run in one process share this path, so the directory is emptied before each.
    const fs::path root = fs::temp_directory_path() / ("pipit-topic-covers-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "catalog" / "topics");
    // The nested braces around the card make an array holding one object, as in a catalog file
    // written by hand.
    std::ofstream(root / "content" / "catalog" / "topics" / "Cats.json")
        << nlohmann::json{{"scene", "Cats"}, {"title", "Cats"}, {"intro", "Cats!"}, {"introCover", c.introCover},
                          {"cards", {{{"word", "Cat"}, {"picture", "emoji:cat"}, {"comment", "Miaow."}}}}}.dump();
    writeManifest(root / "assets", {{"Cats", c.introLength}});
    const GeneratorRun run = generate(root / "content", root / "assets");
    // Without a successful run there is no scene file to parse, so the test stops here and shows
    // what the generator said.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto scene = nlohmann::json::parse(std::ifstream(root / "assets" / "scenes" / "Cats.json"));
    const auto& params = scene["objects"][0]["params"];
    EXPECT_DOUBLE_EQ(params["coverTime"].get<double>(), c.expected);
    // Both times must agree, so the first card is named at the moment the shield lifts.
    EXPECT_DOUBLE_EQ(params["firstReadTime"].get<double>(), c.expected);
    fs::remove_all(root);
}

// The name of each case becomes part of the test's name, so it must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TopicSceneCovers,
                         ::testing::Values(CoverCase{"AShortIntroALongAllowance", 1.97, 5.0, 2.5},
                                           CoverCase{"ALengthOnTheTenth", 2.0, 5.0, 2.5},
                                           CoverCase{"RoundedUpNeverCutShort", 2.01, 5.0, 2.6},
                                           CoverCase{"NoLongerThanTheCatalogAllows", 3.0, 3.2, 3.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the generator twice on one sound topic: first with no manifest at all, then with a manifest
// that lacks this topic's clip. Each has its own message.
TEST(TopicSceneGenerator, WithoutTheBuiltIntroductionsItSaysSoAndWritesNothing) {
    const fs::path root = fs::temp_directory_path() / ("pipit-topic-no-manifest-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "catalog" / "topics");
    // The topic has no "intro" text, and the generator asks for its introduction clip all the
    // same.
    std::ofstream(root / "content" / "catalog" / "topics" / "Cats.json")
        << R"({"scene": "Cats", "title": "Cats", "introCover": 3,
               "cards": [{"word": "Cat", "picture": "emoji:cat", "comment": "Miaow."}]})";
    GeneratorRun run = generate(root / "content", root / "assets");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("run the content build first"), std::string::npos) << run.output;
    // The manifest now exists but knows only Dogs, so the run gets past the first check and must
    // name the clip missing for Cats.
    writeManifest(root / "assets", {{"Dogs", 2.0}});
    run = generate(root / "content", root / "assets");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("catalog/topics/Cats.json: the content build made no clip voice/topics/Cats/intro"),
              std::string::npos)
        << run.output;
    // Checked after both runs, so it covers the two of them.
    EXPECT_FALSE(fs::exists(root / "assets" / "scenes" / "Cats.json"));
    fs::remove_all(root);
}

}  // namespace
