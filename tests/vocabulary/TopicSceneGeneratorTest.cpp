// The generator of the topic scenes on broken catalogs: it stops with a message naming the file,
// the card and the field, and writes no scene.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GeneratorRun {
    int exitCode;
    std::string output;
};

GeneratorRun generate(const fs::path& content, const fs::path& out) {
    const std::string command = "python3 '" PIPIT_SOURCE_DIR "/tools/scenes/build_topic_scenes.py' --content '" +
                                content.string() + "' --out '" + out.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[1024];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(TopicSceneGenerator, ABrokenTopicIsNamedWithItsCardAndFieldAndNothingIsWritten) {
    struct Case {
        const char* topic;
        const char* says;
    };
    const char* good = R"({"scene": "Good", "title": "Good", "introCover": 3,
                           "cards": [{"word": "Cat", "picture": "emoji:cat", "comment": "Miaow."}]})";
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
        fs::remove_all(root);
        fs::create_directories(root / "content" / "catalog" / "topics");
        std::ofstream(root / "content" / "catalog" / "topics" / "Bad.json") << c.topic;
        std::ofstream(root / "content" / "catalog" / "topics" / "Good.json") << good;
        const GeneratorRun run = generate(root / "content", root / "assets");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(root / "assets" / "scenes" / "Good.json")) << "a good topic beside a bad one waits";
    }
    fs::remove_all(root);
}

}  // namespace
