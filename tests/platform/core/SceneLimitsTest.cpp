// SPDX-License-Identifier: GPL-3.0-or-later
// Scene and prefab files that nest too deep, include themselves or expand without end are refused
// with one clear error naming the file, at once and without a crash.
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/SceneBuilder.h"

using namespace testing_support;

namespace {

// Builds scene and prefab JSON as text, in shapes that go past a limit on nesting, inclusion or
// size, and checks that building each one gives exactly one error. Small string helpers make
// nested text, three generators turn it into prefab maps keyed by name, and a table feeds the
// cases to one parameterised test, which builds the scene and then boots the same engine with it.
// A separate test builds a deep and a wide scene of reasonable size, which must still pass.
std::string repeat(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Objects nested `levels` deep: {"name": "N", "children": [{"name": "N", ...}]}.
std::string nestedObjects(size_t levels, const std::string& innermost = R"({"name": "Leaf"})") {
    // Each level opens an object and an array and needs one "]}" to close both, so the two repeat
    // counts must stay equal. With 0 levels the innermost text comes back alone.
    return repeat(R"({"name": "N", "children": [)", levels) + innermost + repeat("]}", levels);
}

// Two levels around the default give [[1]]. The inside is pasted in as it stands, so a string
// value has to bring its own quotes.
std::string nestedArrays(size_t levels, const std::string& inside = "1") {
    return repeat("[", levels) + inside + repeat("]", levels);
}

struct LimitCase {
    // Also becomes the test's name at the end of the table, so it must be unique and hold only
    // letters, digits and underscores.
    const char* what;
    std::string scene;
    std::map<std::string, std::string> prefabs;
    std::vector<std::string> mustName;  // every error names the scene file; the first names these too
};

class SceneLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SceneLimits, AreRefusedWithOneErrorNamingTheFile) {
    const auto& c = GetParam();
    EngineFixture f;
    f.scenes.addScene("Big", c.scene);
    for (const auto& [name, text] : c.prefabs) f.scenes.addPrefab(name, text);
    Engine& e = f.make();
    auto result = SceneBuilder(e, f.scenes).buildScene("Big");
    // The message checks for an empty list itself, as front() would be undefined there; the
    // assertion then ends the test before the next line takes the first error.
    ASSERT_EQ(result.errors.size(), 1u) << c.what << ": " << (result.errors.empty() ? "" : result.errors.front());
    const std::string& error = result.errors.front();
    EXPECT_NE(error.find("scenes/Big.json"), std::string::npos) << error;
    for (const auto& word : c.mustName) EXPECT_NE(error.find(word), std::string::npos) << c.what << ": " << error;
    // Some cases nest thousands of levels, so a message spelling out the whole path would be far
    // longer than this.
    EXPECT_LT(error.size(), 400u) << "a bounded message";
    // A refused build leaves nothing behind, not even objects that come before the place where the
    // limit is met.
    EXPECT_TRUE(e.objects().empty());
    // The engine refuses it the same way at run time and goes on.
    EXPECT_FALSE(e.boot({}, "Big"));
}

std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// Prefabs T0..T<count-1>, each `levels` objects deep, the innermost one using the next prefab.
std::map<std::string, std::string> tower(int count, size_t levels) {
    std::map<std::string, std::string> prefabs;
    // No single file is deeper than `levels`, but the chain adds up: 12 prefabs of 30 levels make
    // 360 nested objects. The last prefab ends in a plain object and none is used twice, so only
    // the depth can be at fault.
    for (int i = 0; i < count; ++i) {
        const std::string next = i + 1 < count ? R"({"prefab": "T)" + std::to_string(i + 1) + R"("})" : R"({"name": "Top"})";
        prefabs["T" + std::to_string(i)] = nestedObjects(levels, next);
    }
    return prefabs;
}

// Prefabs F0..F<count-1>, each holding `width` copies of the next.
std::map<std::string, std::string> fan(int count, int width) {
    std::map<std::string, std::string> prefabs;
    // The leaves number `width` to the power of `count`: fan(3, 10) gives 1000, and fan(8, 8)
    // gives 16,777,216 from eight short files, while the tree stays shallow.
    for (int i = 0; i < count; ++i) {
        std::string children;
        for (int k = 0; k < width; ++k)
            children += (k ? ", " : "") + (i + 1 < count ? R"({"prefab": "F)" + std::to_string(i + 1) + R"("})"
                                                         : std::string(R"({"name": "Leaf"})"));
        prefabs["F" + std::to_string(i)] = R"({"name": "F", "children": [)" + children + "]}";
    }
    return prefabs;
}

// A prefab whose parameter is used inside more nesting of its own, passed on `count` times.
std::map<std::string, std::string> growingParam(int count, size_t levelsEach) {
    std::map<std::string, std::string> prefabs;
    // Each prefab hands on its own `v` wrapped in `levelsEach` more arrays. With 12 prefabs and 30
    // levels, G0 gets the plain 1, G1 gets it 30 arrays deep and G11 gets it 330 deep, though no
    // file holds more than 30 arrays around it.
    for (int i = 0; i < count; ++i) {
        const std::string use = i + 1 < count ? R"({"prefab": "G)" + std::to_string(i + 1) + R"(", "params": {"v": )" +
                                                    nestedArrays(levelsEach, R"("$v")") + "}}"
                                              : R"({"name": "End", "components": [{"class": "Probe", "label": "$v"}]})";
        prefabs["G" + std::to_string(i)] = R"({"name": "G", "children": [)" + use + "]}";
    }
    return prefabs;
}

// The prefabs that include themselves do so through several children, so an error for each use
// would break the count of one that the test demands. Their expected text is the chain of names up
// to the first repeat.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLimits,
    ::testing::Values(
        LimitCase{"TwentyThousandNestedChildren", scene(nestedObjects(20000)), {}, {"deep"}},
        LimitCase{"DeepArrayInAPrefabParameter",
                  scene(R"({"prefab": "Card", "params": {"word": )" + nestedArrays(300000) + "}}"),
                  {{"Card", R"({"name": "Card", "components": [{"class": "Probe", "label": "$word"}]})"}},
                  {"deep"}},
        LimitCase{"DeepValueInAField",
                  scene(R"({"name": "A", "components": [{"class": "Probe", "records": )" + nestedArrays(10000) + "}]}"),
                  {},
                  {"deep"}},
        LimitCase{"ParameterGrowingDeeperThroughNestedPrefabs", scene(R"({"prefab": "G0", "params": {"v": 1}})"),
                  growingParam(12, 30), {"deep", "'v'"}},
        LimitCase{"TreeDeeperThroughPrefabsThanInAnyFile", scene(R"({"prefab": "T0"})"), tower(12, 30), {"deep"}},
        LimitCase{"PrefabIncludingItselfThreeTimes", scene(R"({"prefab": "Loop"})"),
                  {{"Loop", R"({"name": "Loop", "children": [{"prefab": "Loop"}, {"prefab": "Loop"}, {"prefab": "Loop"}]})"}},
                  {"Loop > Loop", "includes itself"}},
        LimitCase{"TwoPrefabsIncludingEachOther", scene(R"({"prefab": "A"})"),
                  {{"A", R"({"name": "A", "children": [{"prefab": "B"}, {"prefab": "B"}]})"},
                   {"B", R"({"name": "B", "children": [{"prefab": "A"}, {"name": "X"}]})"}},
                  {"A > B > A", "includes itself"}},
        LimitCase{"PrefabsExpandingToMillionsOfObjects", scene(R"({"prefab": "F0"})"), fan(8, 8), {"objects"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SceneLimits, ARealisticallyLargeSceneIsStillBuilt) {
    EngineFixture f;
    f.scenes.addScene("Fine", scene(nestedObjects(20)));
    auto prefabs = fan(3, 10);  // a thousand leaves
    for (const auto& [name, text] : prefabs) f.scenes.addPrefab(name, text);
    f.scenes.addScene("Wide", scene(R"({"prefab": "F0"})"));
    Engine& e = f.make();
    EXPECT_TRUE(SceneBuilder(e, f.scenes).buildScene("Fine").ok()) << (f.errors.empty() ? "" : f.errors.front());
    const auto wide = SceneBuilder(e, f.scenes).buildScene("Wide");
    EXPECT_TRUE(wide.ok()) << (wide.errors.empty() ? "" : wide.errors.front());
    // One F0, ten F1, a hundred F2 and a thousand leaves: using a prefab makes one object, with no
    // extra one wrapped around the prefab's root.
    EXPECT_EQ(wide.objects.size(), 1u + 10u + 100u + 1000u);
}

}  // namespace
