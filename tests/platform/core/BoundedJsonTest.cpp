// SPDX-License-Identifier: GPL-3.0-or-later
// JSON from outside is bounded in depth, and parsing stays linear in the size of the text: a
// parse whose cost grows with the square of a large scene file's size would hold the start up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/BoundedJson.h"

namespace platform {
namespace {

std::string nested(int levels, const std::string& inside) {
    return std::string(static_cast<size_t>(levels), '[') + inside + std::string(static_cast<size_t>(levels), ']');
}

std::string objects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\": ";
    return text + "1" + std::string(static_cast<size_t>(levels), '}');
}

struct DepthCase {
    const char* name;
    std::string text;
    bool tooDeep;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class Depths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(Depths, AreBoundedAtTheLimit) {
    const auto& c = GetParam();
    if (c.tooDeep) {
        EXPECT_THROW(BoundedJson::parse(c.text), BoundedJson::TooDeep);
    } else {
        EXPECT_NO_THROW(BoundedJson::parse(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Depths,
    ::testing::Values(DepthCase{"AtTheLimit", nested(BoundedJson::kMaxDepth, "1"), false},
                      DepthCase{"OnePast", nested(BoundedJson::kMaxDepth + 1, "1"), true},
                      DepthCase{"ObjectsOnePast", objects(BoundedJson::kMaxDepth + 1), true},
                      DepthCase{"ObjectsAtTheLimit", objects(BoundedJson::kMaxDepth), false},
                      DepthCase{"BracketsInsideATextDoNotCount", "[\"" + std::string(1000, '[') + "\\\"[\"]", false},
                      DepthCase{"ADeepUnclosedText", nested(BoundedJson::kMaxDepth + 1, "1").substr(0, 200), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedJson, MalformedTextIsStillAParseError) {
    EXPECT_THROW(BoundedJson::parse("{\"a\": [1, 2}"), nlohmann::json::parse_error);
    EXPECT_THROW(BoundedJson::parse("]]]]"), nlohmann::json::parse_error) << "closing brackets first do not fool the count";
}

// A scene-like file: one object of many objects, each with a few members.
std::string sceneOfBytes(size_t bytes) {
    std::string text = "{\"objects\": {";
    for (int i = 0; text.size() < bytes; ++i)
        text += (i ? "," : "") + std::string("\"o") + std::to_string(i) +
                "\": {\"name\": \"Card\", \"active\": true, \"position\": [1, 2, 3], \"components\": [{\"class\": \"Image\"}]}";
    return text + "}}";
}

// The fastest of a few runs: a busy machine only ever adds time, so the least is the least noisy.
double fastestParseSeconds(const std::string& text) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto parsed = BoundedJson::parse(text);
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        EXPECT_TRUE(parsed.is_object());
    }
    return *std::min_element(runs.begin(), runs.end());
}

TEST(BoundedJson, ParsingAMegabyteCostsAboutFourTimesAQuarterOfOne) {
    const double quarter = fastestParseSeconds(sceneOfBytes(256 * 1024));
    const double whole = fastestParseSeconds(sceneOfBytes(1024 * 1024));
    // Linear is 4; growing with the square of the size would be 16.
    EXPECT_LT(whole / quarter, 8.0) << "a quarter megabyte in " << quarter << " s, a megabyte in " << whole << " s";
}

}  // namespace
}  // namespace platform
