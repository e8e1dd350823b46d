// The content build's manifest read with suspicion: every number checked before it is converted,
// every file kept inside the assets folder, and each problem named by the manifest, the asset and
// the field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../store/TemporaryDirectory.h"
#include "platform/core/Assets.h"

namespace platform {
namespace {

struct ManifestCase {
    const char* name;
    std::string manifest;
    std::vector<std::string> mustName;  // empty: it loads
};

void PrintTo(const ManifestCase& c, std::ostream* out) { *out << c.name; }

class Manifests : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(Manifests, AreRefusedNamingTheAssetAndTheField) {
    const auto& c = GetParam();
    testing::TemporaryDirectory dir;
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

std::string picture(const std::string& entry) { return R"({"pictures": {"cards/apple": )" + entry + "}}"; }
std::string clip(const std::string& entry) { return R"({"clips": {"voice/apple": )" + entry + "}}"; }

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

}  // namespace
}  // namespace platform
