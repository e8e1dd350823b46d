// SPDX-License-Identifier: GPL-3.0-or-later
// The safe-area panel fits its box to the screen's safe area once, on creation, keeping the
// authored offsets; a panel without a layout box is a load error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiClasses.h"
#include "shell/MouseUIClickThrough.h"
#include "shell/SafeAreaPanel.h"

namespace pipit {
namespace {

using platform::Rect;
using platform::RectTransform;
using platform::Vec2;

// "Fitted" has zero offsets, so it should cover the safe area exactly; "Inset" keeps its own.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Fitted", "components": [{"class": "RectTransform", "anchorMin": [0.2, 0.3], "anchorMax": [0.4, 0.5]},
                                      {"class": "SafeAreaPanel"}]},
    {"name": "Inset", "components": [{"class": "RectTransform", "offsetMin": [12, 8], "offsetMax": [-12, -8]},
                                     {"class": "SafeAreaPanel"}, {"class": "MouseUIClickThrough"}]}]}]})";

// Boots one scene under the name "Safe" on a screen of the given size and safe area, and keeps
// what the engine logs. The boot runs in the constructor and its result is stored rather than
// asserted, because one test expects it to fail. The log sink captures this, so an instance must
// stay where it was built.
class SafeAreaScene {
public:
    // engine_ is built from registry() and library(), which fill their members and hand back
    // references, so the class and scene registrations are in place before the body runs.
    SafeAreaScene(const std::string& scene, int width, int height, Rect safeArea)
        : engine_(registry(), assets_, library(scene), {}) {
        engine_.screen().resize(width, height);
        // The panel reads the safe area once, on creation, so it has to be set before boot; set
        // afterwards it would leave the anchors unchanged.
        engine_.screen().safeArea = safeArea;
        // Added before boot so that messages about a rejected scene are caught too.
        engine_.log().addSink([this](platform::LogLevel, const std::string& text) { logs_.push_back(text); });
        booted_ = engine_.boot({}, "Safe");
    }

    bool booted() const { return booted_; }
    platform::Engine& engine() { return engine_; }
    // Dereferences both lookups unchecked: call it only after booted() has been asserted, with the
    // name of an object that has a RectTransform.
    RectTransform& box(const std::string& name) { return *engine_.find(name)->get<RectTransform>(); }
    const std::vector<std::string>& logs() const { return logs_; }

private:
    platform::ClassRegistry& registry() {
        platform::registerUiClasses(registry_);
        registry_.add<SafeAreaPanel>();
        registry_.add<MouseUIClickThrough>();
        return registry_;
    }
    platform::SceneLibrary& library(const std::string& scene) {
        library_.addScene("Safe", scene);
        return library_;
    }

    // The order of these members matters: they are constructed as declared, and engine_'s
    // initializer uses the three above it.
    platform::ClassRegistry registry_;
    platform::AssetCatalog assets_;
    platform::SceneLibrary library_;
    platform::Engine engine_;
    std::vector<std::string> logs_;
    bool booted_ = false;
};

// The expected anchors are the safe area's edges as fractions of the screen. A 2310 high area on a
// 2400 high screen gives a top anchor of 2310 / 2400 = 0.9625; a left edge at 80 of 2400 gives
// 1/30, and the right edge (80 + 2320) / 2400 = 1.
struct SafeAreaCase {
    const char* name;
    int width, height;
    Rect safeArea;
    Vec2 anchorMin, anchorMax;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const SafeAreaCase& c, std::ostream* out) { *out << c.name; }

class SafeAreaPanelFit : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaPanelFit, AnchorsTheBoxToTheSafeAreaAndKeepsItsOffsets) {
    const SafeAreaCase& c = GetParam();
    SafeAreaScene scene(kScene, c.width, c.height, c.safeArea);
    ASSERT_TRUE(scene.booted()) << (scene.logs().empty() ? "" : scene.logs().front());

    // "Fitted" is authored with anchors of 0.2 to 0.5, so it fails even the full-screen case if
    // the panel leaves them alone.
    for (const char* name : {"Fitted", "Inset"}) {
        SCOPED_TRACE(name);
        const RectTransform& box = scene.box(name);
        EXPECT_FLOAT_EQ(box.anchorMin().x, c.anchorMin.x);
        EXPECT_FLOAT_EQ(box.anchorMin().y, c.anchorMin.y);
        EXPECT_FLOAT_EQ(box.anchorMax().x, c.anchorMax.x);
        EXPECT_FLOAT_EQ(box.anchorMax().y, c.anchorMax.y);
    }
    EXPECT_EQ(scene.box("Inset").offsetMin(), (Vec2{12, 8}));
    EXPECT_EQ(scene.box("Inset").offsetMax(), (Vec2{-12, -8}));

    // With zero offsets the anchors alone decide the box, so its pixels must match the safe area;
    // the tolerance absorbs float rounding such as 2400 * (1/30).
    const Rect fitted = scene.box("Fitted").screenRect();
    EXPECT_NEAR(fitted.x, c.safeArea.x, 0.01f);
    EXPECT_NEAR(fitted.y, c.safeArea.y, 0.01f);
    EXPECT_NEAR(fitted.width, c.safeArea.width, 0.01f);
    EXPECT_NEAR(fitted.height, c.safeArea.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaPanelFit,
    ::testing::Values(SafeAreaCase{"WithoutCutOuts", 1920, 1080, {0, 0, 1920, 1080}, {0, 0}, {1, 1}},
                      SafeAreaCase{"PortraitWithBottomBar", 1080, 2400, {0, 0, 1080, 2310}, {0, 0}, {1, 0.9625f}},
                      SafeAreaCase{"LandscapeNotchOnTheLeft", 2400, 1080, {80, 0, 2320, 1080}, {1.0f / 30, 0}, {1, 1}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& info) { return std::string(info.param.name); });

TEST(SafeAreaPanel, FitsOnceWhenCreatedAndNotAgainWhenTheSafeAreaChanges) {
    SafeAreaScene scene(kScene, 2400, 1080, {80, 0, 2320, 1080});
    ASSERT_TRUE(scene.booted());
    // A second fit would move both checked anchors: the left one to 0 and the top one to 1000 /
    // 1080, about 0.926.
    scene.engine().screen().safeArea = {0, 0, 2400, 1000};
    scene.engine().step();
    scene.engine().step();
    EXPECT_FLOAT_EQ(scene.box("Fitted").anchorMin().x, 1.0f / 30);
    EXPECT_FLOAT_EQ(scene.box("Fitted").anchorMax().y, 1);
}

TEST(SafeAreaPanel, WithoutALayoutBoxTheSceneIsRejectedNamingTheObject) {
    SafeAreaScene scene(R"({"objects": [{"name": "Loose", "components": [{"class": "SafeAreaPanel"}]}]})", 1920, 1080,
                        {0, 0, 1920, 1080});
    EXPECT_FALSE(scene.booted());
    ASSERT_FALSE(scene.logs().empty());
    // The first message logged has to carry both the object's name and the missing component, so
    // nothing may be logged ahead of it.
    EXPECT_NE(scene.logs().front().find("Loose"), std::string::npos) << scene.logs().front();
    EXPECT_NE(scene.logs().front().find("RectTransform"), std::string::npos) << scene.logs().front();
}

}  // namespace
}  // namespace pipit
