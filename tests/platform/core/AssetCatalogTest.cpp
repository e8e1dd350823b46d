// SPDX-License-Identifier: GPL-3.0-or-later
// The content build's manifest read with suspicion: every number checked before it is converted,
// every file kept inside the assets folder, and each problem named by the manifest, the asset and
// the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../store/TemporaryDirectory.h"
#include "platform/core/Assets.h"

namespace platform {
namespace {

// One manifest and the words its error must contain. The words are looked up one by one anywhere
// in the message, so this table fixes what is named and not how it is phrased; exact wording is
// the job of ReadingCase.
struct ManifestCase {
    const char* name;
    std::string manifest;
    std::vector<std::string> mustName;  // empty: it loads
};

// GoogleTest finds this overload by argument type and uses it to show a parameter, so a failing
// case appears by name instead of as raw bytes.
void PrintTo(const ManifestCase& c, std::ostream* out) { *out << c.name; }

class Manifests : public ::testing::TestWithParam<ManifestCase> {};

// Writes the manifest into a fresh directory and loads it from there. No picture, clip or font
// file is created, so whatever loads here does so on the manifest's text alone.
TEST_P(Manifests, AreRefusedNamingTheAssetAndTheField) {
    const auto& c = GetParam();
    testing::TemporaryDirectory dir;
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before load() reads it.
    std::ofstream(dir.path() / "manifest.json") << c.manifest;
    AssetCatalog catalog;
    const std::string error = catalog.load(dir.path());
    if (c.mustName.empty()) {
        EXPECT_EQ(error, "");
        return;
    }
    ASSERT_FALSE(error.empty());
    EXPECT_NE(error.find((dir.path() / "manifest.json").string()), std::string::npos) << error;
    for (const auto& word : c.mustName) EXPECT_NE(error.find(word), std::string::npos) << error;
}

// Wraps an entry in a manifest under the fixed id cards/apple, the name the table then expects in
// the error. The clip helper below does the same with voice/apple.
std::string picture(const std::string& entry) { return R"({"pictures": {"cards/apple": )" + entry + "}}"; }
std::string clip(const std::string& entry) { return R"({"clips": {"voice/apple": )" + entry + "}}"; }

// Each refused manifest has one fault. 1e300 and 1e308 are valid JSON numbers that fit a double
// but are far too large for a width or a clip's length, so they must be caught before any
// conversion. An entry that is just a number is reported through its 'file' field.
INSTANTIATE_TEST_SUITE_P(
    Table, Manifests,
    ::testing::Values(
        ManifestCase{"APlainOne",
                     R"({"pictures": {"cards/apple": {"file": "pictures/apple.png", "width": 512, "height": 512}},
                         "clips": {"voice/apple": {"file": "audio/apple.ogg", "length": 0.8}},
                         "fonts": {"ui": {"file": "fonts/ui.ttf"}}})",
                     {}},
        ManifestCase{"AWidthTooLargeForAnInteger", picture(R"({"file": "a.png", "width": 1e300, "height": 512})"),
                     {"cards/apple", "width"}},
        ManifestCase{"ANegativeHeight", picture(R"({"file": "a.png", "width": 512, "height": -5})"),
                     {"cards/apple", "height"}},
        ManifestCase{"AFractionalWidth", picture(R"({"file": "a.png", "width": 51.5, "height": 512})"),
                     {"cards/apple", "width"}},
        ManifestCase{"AWidthAsText", picture(R"({"file": "a.png", "width": "512", "height": 512})"),
                     {"cards/apple", "width"}},
        ManifestCase{"AnEndlessClip", clip(R"({"file": "a.ogg", "length": 1e308})"), {"voice/apple", "length"}},
        ManifestCase{"ANegativeClip", clip(R"({"file": "a.ogg", "length": -1})"), {"voice/apple", "length"}},
        ManifestCase{"AClipWithoutALength", clip(R"({"file": "a.ogg"})"), {"voice/apple", "length"}},
        ManifestCase{"AnAbsoluteFile", picture(R"({"file": "/etc/passwd"})"), {"cards/apple", "file"}},
        ManifestCase{"AFileOutsideTheFolder", clip(R"({"file": "audio/../../../etc/passwd", "length": 1})"),
                     {"voice/apple", "file", ".."}},
        ManifestCase{"AFontOutsideTheFolder", R"({"fonts": {"ui": {"file": "../fonts/ui.ttf"}}})", {"ui", "file"}},
        ManifestCase{"AnEntryThatIsNotAnObject", picture("7"), {"cards/apple", "file"}},
        ManifestCase{"ASectionThatIsNotAnObject", R"({"clips": []})", {"clips"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a load leaves, in one line per asset: id, file as given in the manifest, and its numbers.
std::string summary(const AssetCatalog& catalog, const std::filesystem::path& dir) {
    std::string out;
    // Works on the path text without touching the disk, so the listed files need not exist.
    const auto relative = [&](const std::filesystem::path& file) { return file.lexically_relative(dir).string(); };
    for (const auto& [id, p] : catalog.pictures()) {
        out += id + "=" + relative(p.file) + " " + std::to_string(p.width) + "x" + std::to_string(p.height);
        for (const auto& stroke : p.strokes) {
            out += " |";
            for (const auto& point : stroke) out += " " + std::to_string(int(point.x)) + "," + std::to_string(int(point.y));
        }
        out += "; ";
    }
    for (const auto& [id, c] : catalog.clips()) out += id + "=" + relative(c.file) + " " + std::to_string(c.length) + "s; ";
    return out;
}

// A picture with a field "x" holding `levels` lists one inside another, after `before`.
std::string nested(int levels, const std::string& before) {
    return R"({"pictures": {"a": {"file": "a.png", "x": )" + before + std::string(levels, '[') + std::string(levels, ']') + "}}}";
}

// A case gives either the exact error or the catalog expected after a load. The word DIR in an
// error stands for the temporary directory, whose path is known only when the test runs.
struct ReadingCase {
    const char* name;
    std::string manifest;
    std::string error;    // what follows "<manifest>: ", empty when it loads
    std::string catalog;  // the summary when it loads
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class ManifestReading : public ::testing::TestWithParam<ReadingCase> {};

// The manifest is read as a stream of parser events, so the order of the file must not leak into
// which problem is reported, nor which of two entries of the same name is kept.
TEST_P(ManifestReading, ReportsTheFirstProblemByNameAndKeepsTheLastOfEachName) {
    const auto& c = GetParam();
    testing::TemporaryDirectory dir;
    const auto file = dir.path() / "manifest.json";
    std::ofstream(file) << c.manifest;
    AssetCatalog catalog;
    const std::string error = catalog.load(dir.path());
    if (!c.error.empty()) {
        std::string expected = c.error;
        // Fills in the first DIR only, which is enough as no expected error has more than one.
        if (const auto at = expected.find("DIR"); at != std::string::npos) expected.replace(at, 3, dir.path().string());
        EXPECT_EQ(error, file.string() + ": " + expected);
        return;
    }
    EXPECT_EQ(error, "");
    EXPECT_EQ(summary(catalog, dir.path()), c.catalog);
}

// Several rows hold two problems to show which one is reported: entry a before b by name although
// b comes first in the file, and pictures before clips. Stroke positions count from 0, so of a
// good, an empty and a bad stroke the error names [1]. In the malformed row, column 50 is the
// final brace, standing where the value of clips should be. In the rows on repeated names the
// first value is bad or different, so loading with the last one shows that the earlier one was
// dropped without being reported.
INSTANTIATE_TEST_SUITE_P(
    Table, ManifestReading,
    ::testing::Values(
        ReadingCase{"EntriesAreCheckedInTheOrderOfTheirNames",
                    R"({"pictures": {"b": {"file": "/b.png"}, "a": {"file": "a.png", "width": 0}}})",
                    "picture 'a': 'width' must be a whole number from 1 to 65535", ""},
        ReadingCase{"PicturesAreCheckedBeforeClipsWhateverTheFileOrder",
                    R"({"clips": {"c": {"file": "c.ogg"}}, "pictures": {"p": {"file": "x/../p.png"}}})",
                    "picture 'p': 'file' must be a path inside DIR (no '..')", ""},
        ReadingCase{"AFileThatIsNotTextWhereverItsOtherFieldsAre",
                    R"({"pictures": {"p": {"width": 5, "file": ["p.png"], "height": 0}}})",
                    "picture 'p': 'file' must be a file name", ""},
        ReadingCase{"AnAbsentWidthPassesButANullOneDoesNot", R"({"pictures": {"p": {"file": "p.png", "width": null}}})",
                    "picture 'p': 'width' must be a whole number from 1 to 65535", ""},
        ReadingCase{"TheFirstBadStrokeInOrder",
                    R"({"pictures": {"t": {"file": "t.png", "strokes": [[[1, 2]], [], [[1]]]}}})",
                    "picture 't': 'strokes' [1] must be a list of points", ""},
        ReadingCase{"APointNestedDeeper", R"({"pictures": {"t": {"file": "t.png", "strokes": [[[1, 2], [3, [4]]]]}}})",
                    "picture 't': 'strokes' [0] has a point that is not [x, y] within a picture's reach", ""},
        ReadingCase{"APointWithThreeNumbers", R"({"pictures": {"t": {"file": "t.png", "strokes": [[[1, 2]], [[1, 2, 3]]]}}})",
                    "picture 't': 'strokes' [1] has a point that is not [x, y] within a picture's reach", ""},
        ReadingCase{"APointOutOfReach", R"({"pictures": {"t": {"file": "t.png", "strokes": [[[1000001, 2]]]}}})",
                    "picture 't': 'strokes' [0] has a point that is not [x, y] within a picture's reach", ""},
        ReadingCase{"StrokesThatAreNotAList", R"({"pictures": {"t": {"file": "t.png", "strokes": {"0": [[1, 2]]}}}})",
                    "picture 't': 'strokes' must be a list of strokes", ""},
        ReadingCase{"MalformedTextAfterABadEntryIsReportedAsMalformed",
                    R"({"pictures": {"a": {"file": "/a.png"}}, "clips": })",
                    "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 50: syntax error while "
                    "parsing value - unexpected '}'; expected '[', '{', or a literal",
                    ""},
        // The top object, the section and the entry are three levels of the 128 allowed.
        ReadingCase{"NestedToTheLimitInAFieldNoOneReads", nested(125, ""), "", "a=a.png 0x0; "},
        ReadingCase{"NestedPastTheLimit", nested(126, ""), "JSON nested too deep (more than 128 levels)", ""},
        ReadingCase{"NestedPastTheLimitAfterMalformedText", nested(126, "[1,,2], \"y\": "),
                    "JSON nested too deep (more than 128 levels)", ""},
        ReadingCase{"AListAtTheTop", R"([{"pictures": {}}])", "must hold one JSON object", ""},
        ReadingCase{"ALaterEntryOfTheSameNameReplacesABadOne",
                    R"({"pictures": {"a": {"file": "/a.png"}, "a": {"file": "a.png", "width": 3, "height": 4}}})", "",
                    "a=a.png 3x4; "},
        ReadingCase{"ALaterFieldOfTheSameNameReplacesTheFirst",
                    R"({"clips": {"c": {"file": "/c.ogg", "length": -1, "file": "c.ogg", "length": 2}},
                        "pictures": {"t": {"file": "t.png", "strokes": [[]], "strokes": [[[1, 2], [3, 4]], [[5, 6]]]}}})",
                    "", "t=t.png 0x0 | 1,2 3,4 | 5,6; c=c.ogg 2.000000s; "},
        ReadingCase{"ALaterSectionReplacesTheFirstWhole",
                    R"({"pictures": {"a": {"file": "/a.png"}}, "pictures": {"b": {"file": "b.png"}}})", "", "b=b.png 0x0; "},
        ReadingCase{"FieldsInsideOtherValuesAreNotTheEntrysOwn",
                    R"({"pictures": {"p": {"file": "p.png", "meta": {"file": "/x", "width": 0, "strokes": 1}, "list": [{"height": -1}]}},
                        "other": {"pictures": {"q": {"file": "/q"}}}, "clips": {"c": {"file": "c.ogg", "length": 1, "width": [0]}}})",
                    "", "p=p.png 0x0; c=c.ogg 1.000000s; "}),
    [](const auto& info) { return std::string(info.param.name); });

// A null refusal means the name is accepted. Any other value means it is refused, and holds what
// the message says after the directory, which may be nothing.
struct RelativeName {
    const char* name;
    const char* file;
    const char* refusal;  // what follows "must be a path inside DIR", nullptr when accepted
};

void PrintTo(const RelativeName& c, std::ostream* out) { *out << c.name; }

class AssetFileNames : public ::testing::TestWithParam<RelativeName> {};

// The file names are checked as text: every way out of the folder is refused, and names that only
// look like ".." are not.
TEST_P(AssetFileNames, StayInsideTheAssetsFolder) {
    const auto& c = GetParam();
    testing::TemporaryDirectory dir;
    const auto file = dir.path() / "manifest.json";
    // Building the manifest through the JSON library, not by joining strings, escapes the name as
    // needed. Each inner pair of a string and a value becomes an object with one field.
    std::ofstream(file) << nlohmann::json{{"fonts", {{"ui", {{"file", c.file}}}}}}.dump();
    AssetCatalog catalog;
    const std::string error = catalog.load(dir.path());
    // Tests the pointer and not the text, so a refusal with nothing after the directory still
    // takes this branch.
    if (c.refusal) {
        EXPECT_EQ(error, file.string() + ": font 'ui': 'file' must be a path inside " + dir.path().string() + c.refusal);
        // After a refused load the font cannot be looked up either, so a caller that missed the
        // error does not get the bad path.
        EXPECT_EQ(catalog.font("ui"), nullptr);
        return;
    }
    ASSERT_EQ(error, "");
    // Fatal, as the next line follows the pointer.
    ASSERT_NE(catalog.font("ui"), nullptr);
    // The name is joined to the folder as written, without being normalised: "./ui.ttf" keeps its
    // leading dot.
    EXPECT_EQ(catalog.font("ui")->file, dir.path() / c.file);
}

// What counts is a whole part between slashes that is exactly "..", wherever it stands and however
// many slashes surround it. Names that merely contain dots, such as "..ui.ttf", "fonts.." and
// "...", are ordinary. Absolute names are refused without the remark about "..". A name that ends
// in a slash passes, since only the text is looked at and not what is on the disk.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetFileNames,
    ::testing::Values(RelativeName{"Empty", "", ""}, RelativeName{"Absolute", "/fonts/ui.ttf", ""},
                      RelativeName{"RootAlone", "/", ""}, RelativeName{"DotDotAlone", "..", " (no '..')"},
                      RelativeName{"DotDotFirst", "../ui.ttf", " (no '..')"},
                      RelativeName{"DotDotBetween", "fonts/../ui.ttf", " (no '..')"},
                      RelativeName{"DotDotBetweenDoubledSlashes", "fonts//..//ui.ttf", " (no '..')"},
                      RelativeName{"DotDotLast", "fonts/..", " (no '..')"}, RelativeName{"DotDotAfterASlash", "fonts/../", " (no '..')"},
                      RelativeName{"DotFirst", "./ui.ttf", nullptr}, RelativeName{"DotsInAName", "fonts/..ui.ttf", nullptr},
                      RelativeName{"DotsEndingAName", "fonts../ui.ttf", nullptr}, RelativeName{"ThreeDots", ".../ui.ttf", nullptr},
                      RelativeName{"AFolderOnly", "fonts/", nullptr}, RelativeName{"Plain", "fonts/ui.ttf", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
