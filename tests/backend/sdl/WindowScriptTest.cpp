// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario script played in the window: its taps reach the buttons they name, each step takes the
// frames it takes headless, the run ends with the script, and a step naming something missing
// stops it with its line, as headless.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "../../platform/ui/UiScene.h"
#include "SdlTestSupport.h"
#include "backend/sdl/SdlWindowApp.h"
#include "app/window/WindowScript.h"

namespace platform::testing {
namespace {

const char* kButtons = R"({"objects": [
    {"name": "Recorder", "components": [{"class": "CallRecorder"}]},
    {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "A", "components": [{"class": "RectTransform", "anchorMin": [0.1, 0.1], "anchorMax": [0.3, 0.3]},
            {"class": "Image"}, {"class": "Button", "bindings": [{"target": "Recorder", "operation": "Press"}]}]},
        {"name": "B", "components": [{"class": "RectTransform", "anchorMin": [0.6, 0.6], "anchorMax": [0.8, 0.8]},
            {"class": "Image"}, {"class": "Button", "bindings": [{"target": "Recorder", "operation": "Say", "text": "hi"}]}]}]}]})";

struct Played {
    int code = 0;
    int result = 0;
    int64_t frames = 0;
    std::vector<std::string> calls;
    std::string errors;
};

Played play(const std::string& text) {
    useHeadlessDrivers();
    SdlWindowApp window(WindowOptions{});
    ClassRegistry registry;
    registerUiClasses(registry);
    registry.add<CallRecorder>();
    AssetCatalog assets;
    SceneLibrary library;
    library.addScene("Test", kButtons);
    Input input;
    Engine engine(registry, assets, library, EngineServices{.input = &input});
    UiSystem ui(engine);
    engine.setInputPhase([&] { ui.processInput(pointerOf(input)); });
    std::ostringstream errors;
    WindowScript script(ScenarioScript::parse(text, "s.txt"), ui, errors);
    window.drive(script);
    window.attach(engine);
    if (!engine.boot({}, script.firstScene().empty() ? "Test" : script.firstScene())) throw std::runtime_error("the scene does not load");
    Played out;
    out.code = window.run([] {});
    out.result = script.result();
    out.frames = engine.clock().frame();
    out.calls = engine.findComponent<CallRecorder>()->calls;
    out.errors = errors.str();
    return out;
}

TEST(WindowScript, TapsTheButtonsItNamesAndEndsWithTheScript) {
    const Played p = play("start Test\nwait 0.1\ntap A\ntapop Say hi\nwait 0.05\n");
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.result, 0) << p.errors;
    EXPECT_EQ(p.calls, (std::vector<std::string>{"Press", "Say hi"}));
    // 6 frames of waiting, two taps of two frames, 3 more frames: the frame counter starts at 0.
    EXPECT_EQ(p.frames, 6 + 2 + 2 + 3 - 1);
}

TEST(WindowScript, PressMoveAndReleaseDragOntoAButton) {
    // On the 1280x720 window: a press off the buttons and a release on A is no tap; a press and a
    // release on B is.
    const Played p = play("press 10 10\nmove 300 150\nrelease\npress 900 500\nrelease\n");
    EXPECT_EQ(p.result, 0) << p.errors;
    EXPECT_EQ(p.calls, (std::vector<std::string>{"Say hi"}));
}

TEST(WindowScript, AStepNamingSomethingMissingStopsTheScriptWithItsLine) {
    const Played p = play("wait 0.05\ntap Nobody\ntap A\n");
    EXPECT_EQ(p.result, 2);
    EXPECT_TRUE(p.calls.empty()) << "the steps after it do not run";
    EXPECT_NE(p.errors.find("s.txt:2: no active object named 'Nobody'"), std::string::npos) << p.errors;
}

TEST(WindowScript, RefusesStepsThatHaveNoPlaceOnScreen) {
    useHeadlessDrivers();
    ClassRegistry registry;
    AssetCatalog assets;
    SceneLibrary library;
    Engine engine(registry, assets, library, {});
    UiSystem ui(engine);
    std::ostringstream errors;
    for (const char* text : {"wait 1\ninspect Recorder\n", "call Recorder Press\n", "object A\n", "wait 1\nstart Test\n"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(WindowScript(ScenarioScript::parse(text, "s.txt"), ui, errors), std::runtime_error);
    }
}

}  // namespace
}  // namespace platform::testing
