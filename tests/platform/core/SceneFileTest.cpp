#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "Probe.h"
#include "platform/core/SceneBuilder.h"

using namespace testing_support;

namespace {

// The first error of building a one-object scene whose object has the given JSON.
std::string firstError(const std::string& objects, const std::string& prefab = {}) {
    // A new fixture and engine for each call keep errors and objects of one bad scene out of the
    // next, and let a test that has its own engine call this too.
    EngineFixture f;
    f.scenes.addScene("Broken", R"({"objects": )" + objects + "}");
    // The prefab is registered under the fixed name "Card", so the objects text has to refer to it
    // by that name.
    if (!prefab.empty()) f.scenes.addPrefab("Card", prefab);
    Engine& e = f.make();
    SceneBuilder builder(e, f.scenes);
    auto result = builder.buildScene("Broken");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a string.
    EXPECT_TRUE(e.objects().empty()) << "a failed build leaves nothing behind";
    // An empty string means the build succeeded. Callers that search the message for a word then
    // fail, since the word is not found.
    return result.errors.empty() ? std::string() : result.errors.front();
}

// One row of the rejection table: the label, the JSON array of objects, and the words that the
// first error has to contain.
struct BadScene {
    const char* what;
    std::string objects;
    std::vector<std::string> mustName;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, a row
// would be shown as raw bytes.
void PrintTo(const BadScene& c, std::ostream* out) { *out << c.what; }

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneFileErrors, NameTheFileTheObjectAndTheWord) {
    const auto& c = GetParam();
    const std::string error = firstError(c.objects);
    ASSERT_FALSE(error.empty()) << c.what;
    EXPECT_NE(error.find("scenes/Broken.json"), std::string::npos) << error;
    for (const auto& word : c.mustName) EXPECT_NE(error.find(word), std::string::npos) << c.what << ": " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileErrors,
    ::testing::Values(
        BadScene{"unknown class", R"([{"name": "Btn", "components": [{"class": "Probee"}]}])", {"Btn", "Probee"}},
        BadScene{"unknown field", R"([{"name": "Btn", "components": [{"class": "Probe", "cuont": 1}]}])", {"Btn", "cuont"}},
        BadScene{"run-time field", R"([{"name": "Btn", "components": [{"class": "Probe", "runtimeValue": 1}]}])",
                 {"Btn", "runtimeValue"}},
        BadScene{"wrong type", R"([{"name": "Btn", "components": [{"class": "Probe", "count": "three"}]}])",
                 {"Btn", "Probe.count", "integer"}},
        BadScene{"int out of range", R"([{"name": "Btn", "components": [{"class": "Probe", "count": 3000000000}]}])",
                 {"Btn", "count"}},
        BadScene{"missing object", R"([{"name": "Btn", "components": [{"class": "Probe", "target": "Nope"}]}])",
                 {"Btn", "target", "Nope"}},
        BadScene{"ambiguous object", R"([{"name": "X"}, {"name": "X"}, {"name": "Btn", "components": [{"class": "Probe", "target": "X"}]}])",
                 {"Btn", "target", "X"}},
        BadScene{"component missing on object", R"([{"name": "Plain"}, {"name": "Btn", "components": [{"class": "Probe", "peer": "Plain"}]}])",
                 {"Btn", "peer", "Plain", "Probe"}},
        BadScene{"record field", R"([{"name": "Btn", "components": [{"class": "Probe", "records": [{"name": "a"}, {"nmae": "b"}]}]}])",
                 {"Btn", "records[1]", "nmae"}},
        BadScene{"unknown object key", R"([{"name": "Btn", "colour": 1}])", {"Btn", "colour"}},
        BadScene{"object without a name", R"([{"components": []}])", {"no name"}},
        BadScene{"unknown prefab", R"([{"prefab": "Nope"}])", {"Nope"}},
        // Numbers past what drawing and timing can convert: each named where it is read.
        BadScene{"float out of range", R"([{"name": "Btn", "components": [{"class": "Probe", "ratio": 1e300}]}])",
                 {"Btn", "ratio"}},
        BadScene{"vector out of range", R"([{"name": "Btn", "components": [{"class": "Probe", "offset": [1e30, 0]}]}])",
                 {"Btn", "offset"}},
        BadScene{"colour out of range", R"([{"name": "Btn", "components": [{"class": "Probe", "tint": [1, 1, -3e38, 1]}]}])",
                 {"Btn", "tint"}},
        BadScene{"position out of range", R"([{"name": "Btn", "position": [0, -1e30]}])", {"Btn", "position"}},
        BadScene{"scale out of range", R"([{"name": "Btn", "scale": [3e38, 1, 1]}])", {"Btn", "scale"}}),
    [](const ::testing::TestParamInfo<BadScene>& info) {
        // "run-time field" -> "RunTimeField"
        std::string name;
        bool wordStart = true;
        for (const char c : std::string(info.param.what)) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                wordStart = true;
                continue;
            }
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        }
        return name;
    });

// The text stops in the middle of an object, so the parser runs out of input. The failure has to
// arrive as a false return and a logged error that names the file.
TEST(SceneFile, MalformedJsonIsAnErrorNotACrash) {
    EngineFixture f;
    f.scenes.addScene("Junk", "{\"objects\": [ {\"name\": ");
    Engine& e = f.make();
    EXPECT_FALSE(e.boot({}, "Junk"));
    ASSERT_FALSE(f.errors.empty());
    EXPECT_NE(f.errors.front().find("Junk.json"), std::string::npos);
}

// A refers to B, which stands later in the same list, so references have to work regardless of the
// order in the file. The fractions used here, 0.25 and 0.5, are exact in binary, which is why
// plain equality is enough.
TEST(SceneFile, EveryFieldTypeIsReadAndInspectedBack) {
    EngineFixture f;
    f.scenes.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "count": -3, "ratio": 0.25, "flag": true, "label": "hi",
          "tint": [1, 0.5, 0, 1], "offset": [1, 2], "target": "B", "peer": "B",
          "records": [{"name": "x", "volume": 0.5}]}]},
        {"name": "B", "components": [{"class": "Probe"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    Probe* a = f.probe("A");
    const auto fields = a->classInfo().inspect(*a);
    EXPECT_EQ(fields["count"], -3);
    EXPECT_EQ(fields["ratio"], 0.25);
    EXPECT_EQ(fields["flag"], true);
    EXPECT_EQ(fields["label"], "hi");
    EXPECT_EQ(fields["tint"], nlohmann::json({1, 0.5, 0, 1}));
    // Two numbers were given for offset; the third component reads back as 0.
    EXPECT_EQ(fields["offset"], nlohmann::json({1, 2, 0}));
    EXPECT_EQ(fields["target"], "B");
    EXPECT_EQ(fields["peer"], "B");
    EXPECT_EQ(fields["records"], nlohmann::json::parse(R"([{"name": "x", "volume": 0.5}])"));
    // The scene does not set this one: inspection shows run-time fields too, although a scene that
    // tries to set one is refused.
    EXPECT_EQ(fields["runtimeValue"], 7);
    EXPECT_TRUE(f.probe("B")->classInfo().inspect(*f.probe("B"))["target"].is_null());
}

// A value passes through two levels here: the scene gives Deck first = "apple", Deck passes
// "$first" on as Card's word, and Card puts "$word" into the label. "$n" stands in quotes but ends
// up in an integer field, so the substitution has to keep the number's type.
TEST(SceneFile, PrefabsTakeParamsNestAndReportMissingOnes) {
    const std::string card = R"({"name": "Card", "components": [{"class": "Probe", "label": "$word", "count": "$n"}]})";
    EngineFixture f;
    f.scenes.addPrefab("Card", card);
    f.scenes.addPrefab("Deck", R"({"name": "Deck", "children": [{"prefab": "Card", "name": "First", "params": {"word": "$first", "n": 1}}]})");
    f.scenes.addScene("S", R"({"objects": [{"prefab": "Deck", "params": {"first": "apple"}},
                                           {"prefab": "Card", "name": "Second", "params": {"word": "pear", "n": 2}}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S")) << (f.errors.empty() ? "" : f.errors.front());
    EXPECT_EQ(f.probe("First")->label, "apple");
    EXPECT_EQ(f.probe("Second")->count, 2);

    const auto error = firstError(R"([{"prefab": "Card", "params": {"word": "x"}}])", card);
    EXPECT_NE(error.find("Card"), std::string::npos) << error;
    // The quotes are part of the search, since a bare n would already match inside "scenes".
    EXPECT_NE(error.find("'n'"), std::string::npos) << error;
}

TEST(SceneFile, APrefabsDefaultsFillTheParamsAUseLeavesOut) {
    EngineFixture f;
    f.scenes.addPrefab("Card", R"({"name": "Card", "defaults": {"n": 5, "word": "plum"},
                                  "components": [{"class": "Probe", "label": "$word", "count": "$n"}]})");
    f.scenes.addScene("S", R"({"objects": [{"prefab": "Card", "name": "Plain"},
                                           {"prefab": "Card", "name": "Given", "params": {"word": "fig"}}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S")) << (f.errors.empty() ? "" : f.errors.front());
    EXPECT_EQ(f.probe("Plain")->label, "plum");
    EXPECT_EQ(f.probe("Plain")->count, 5);
    EXPECT_EQ(f.probe("Given")->label, "fig") << "a given param wins over the default";
    EXPECT_EQ(f.probe("Given")->count, 5);

    // Defaults must be an object of names and values; an array is refused with an error that names
    // the key.
    const auto error = firstError(R"([{"prefab": "Card"}])", R"({"name": "Card", "defaults": [1]})");
    EXPECT_NE(error.find("'defaults'"), std::string::npos) << error;
}

TEST(SceneFile, OperationsAreReachedByExactNameWithTheirArgumentKind) {
    EngineFixture f;
    f.scenes.addScene("S", R"({"objects": [{"name": "A", "components": [{"class": "Probe"}]}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S"));
    Probe& a = *f.probe("A");
    EXPECT_EQ(e.call(a, "Say", OpArg::ofText("hello")), InvokeResult::Ok);
    EXPECT_EQ(e.call(a, "Poke", OpArg::ofObject(&a.object())), InvokeResult::Ok);
    EXPECT_EQ(e.call(a, "say", OpArg::ofText("x")), InvokeResult::NoSuchOperation);
    EXPECT_EQ(e.call(a, "Say", OpArg::none()), InvokeResult::WrongArgument);
    EXPECT_EQ(e.call(a, "Ping", OpArg::ofText("x")), InvokeResult::WrongArgument);
    EXPECT_EQ(f.journal.back(), "A.Poke:A");
    // One error for each of the three refused calls. None of them reached the probe either, as the
    // journal still ends with the Poke before them.
    EXPECT_EQ(f.errors.size(), 3u);
}

// Starts with the scene "First" running and Keeper made from a prefab as a persistent object, and
// registers good and bad scenes to switch to.
struct SceneLoading : ::testing::Test {
    EngineFixture f;
    Engine* e = nullptr;
    void SetUp() override {
        f.scenes.addPrefab("Keeper", R"({"name": "Keeper", "components": [{"class": "Probe"}]})");
        f.scenes.addScene("First", R"({"objects": [{"name": "Old", "components": [{"class": "Probe"}]}]})");
        f.scenes.addScene("Second", R"({"objects": [{"name": "New", "components": [{"class": "Probe"}]}]})");
        f.scenes.addScene("Bad", R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})");
        // Its objects are made before a field of one of them is found wrong.
        f.scenes.addScene("BadField", R"({"objects": [{"name": "Root", "children": [
            {"name": "C1", "components": [{"class": "Probe"}]}, {"name": "C2"},
            {"name": "C3", "children": [{"name": "G1"}, {"name": "G2"}, {"name": "G3"}]},
            {"name": "C4", "components": [{"class": "Probe", "nosuchfield": 1}]}, {"name": "C5"}]}]})");
        e = &f.make();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use e
        // without checking it.
        ASSERT_TRUE(e->boot({{"Keeper"}}, "First"));
        // Drops the entries written during boot, so that a test can compare the whole journal.
        f.journal.clear();
    }
};

TEST_F(SceneLoading, IsCarriedOutBetweenFramesAndKeepsPersistentObjects) {
    f.probe("Old")->Load("Second");
    EXPECT_EQ(e->activeSceneName(), "First") << "only requested";
    EXPECT_NE(e->find("Old"), nullptr);
    e->step();
    EXPECT_EQ(e->activeSceneName(), "Second");
    EXPECT_EQ(e->find("Old"), nullptr);
    EXPECT_NE(e->find("Keeper"), nullptr);
    // The old scene is destroyed before the new one awakes. Keeper has no entry because it is
    // neither destroyed nor awakened again.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Old.destroy", "New.awake", "New.start"}));
}

TEST_F(SceneLoading, AMissingOrBrokenSceneLogsAndLeavesTheCurrentOneRunning) {
    // "second" differs from the registered "Second" only in case, so it shows that scene names are
    // matched exactly.
    for (const char* name : {"second", "Nowhere", "Bad"}) {
        f.errors.clear();
        e->loadScene(name);
        e->step();
        EXPECT_EQ(e->activeSceneName(), "First") << name;
        EXPECT_NE(e->find("Old"), nullptr) << name;
        ASSERT_FALSE(f.errors.empty()) << name;
        // A scene that is not found is reported by its own name, while "Bad" is found and has to
        // be reported by its unknown class. Wrapping "Bad" in std::string compares the text and
        // not the pointers.
        EXPECT_NE(f.errors.front().find(name == std::string("Bad") ? "Nope" : name), std::string::npos) << f.errors.front();
    }
}

TEST_F(SceneLoading, ARefusedSceneLeavesNoneOfItsObjectsBehind) {
    e->loadScene("BadField");
    e->step();
    EXPECT_EQ(e->activeSceneName(), "First");
    std::vector<std::string> live;
    for (auto* o : e->objects()) live.push_back(o->name());
    // Compared as a full list, so a leftover from any depth of the refused tree would show up, as
    // would a lost Keeper or Old.
    EXPECT_EQ(live, (std::vector<std::string>{"Keeper", "Old"}));
    // The scene goes on running over what is left.
    for (int i = 0; i < 3; ++i) e->step();
    EXPECT_GT(f.probe("Old")->updates, 0);
}

}  // namespace
