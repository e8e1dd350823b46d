// SPDX-License-Identifier: GPL-3.0-or-later
// Button bindings: checked against the registry when the scene loads, run in order on a click.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Button.h"

namespace platform::testing {
namespace {

// Builds a scene around one button and checks both outcomes of loading it. The bindings array is
// spliced as text into a fixed scene, so a case varies just that part; Recorder carries the
// component whose calls are read back, and Target is a plain object for bindings to point at. With
// valid bindings a tap runs them and the recorded calls are compared; with a bad one the scene
// must fail to boot, and its first error is searched.
std::string sceneWithBindings(const std::string& bindings) {
    return R"({"objects": [
      {"name": "Recorder", "components": [{"class": "Image"}, {"class": "CallRecorder"}]},
      {"name": "Target", "components": [{"class": "Image"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "MultiButton", "components": [{"class": "Image"}, {"class": "Button", "bindings": )" +
           bindings + R"(}]}]}]})";
}

// A single tap must produce three calls in array order, each with what its binding holds: nothing,
// the text A, or the object Target.
TEST(ButtonBindings, RunInOrderWithTheArgumentTheOperationTakes) {
    UiScene scene(sceneWithBindings(R"([
        {"target": "Recorder", "operation": "Press"},
        {"target": "Recorder", "operation": "Say", "text": "A"},
        {"target": "Recorder", "operation": "Show", "object": "Target"}])"));
    ASSERT_TRUE(scene.booted()) << (scene.errors().empty() ? "" : scene.errors().front());
    scene.tap(scene.rect("MultiButton").center());
    EXPECT_EQ(scene.calls(), (std::vector<std::string>{"Press", "Say A", "Show Target"}));

    const std::string byName = "Target", byAt = "@Target", text = "A";
    // An object binding is found by the bare name and by the name with a leading @; a text binding
    // is found by the text itself.
    EXPECT_EQ(scene.ui().findButtonWithBinding("Show", &byName), &scene.object("MultiButton"));
    EXPECT_EQ(scene.ui().findButtonWithBinding("Show", &byAt), &scene.object("MultiButton"));
    EXPECT_EQ(scene.ui().findButtonWithBinding("Say", &text), &scene.object("MultiButton"));
}

struct BadBinding {
    const char* bindings;
    std::vector<std::string> words;  // each must appear in the one error
};

// Errors count bindings from 1: in the first case Press on Recorder is valid, so the message must
// say binding 2 and list Image, the component Target does have.
TEST(ButtonBindings, ABadBindingStopsTheLoadNamingObjectAndOperation) {
    const BadBinding cases[] = {
        {R"([{"target": "Recorder", "operation": "Press"}, {"target": "Target", "operation": "Press"}])",
         {"MultiButton", "binding 2", "'Target'", "(Image)", "no operation 'Press'"}},
        {R"([{"target": "Recorder", "operation": "Jump"}])", {"MultiButton", "binding 1", "no operation 'Jump'"}},
        {R"([{"target": "Recorder", "operation": "Say"}])", {"binding 1", "CallRecorder.Say", "takes a text"}},
        {R"([{"target": "Recorder", "operation": "Press", "text": "A"}])", {"CallRecorder.Press", "takes no argument"}},
        {R"([{"target": "Recorder", "operation": "Show"}])", {"CallRecorder.Show", "takes a scene object"}},
        {R"([{"target": "Recorder", "operation": "Show", "object": "Target", "text": "A"}])", {"not a text"}},
        {R"([{"operation": "Press"}])", {"binding 1", "no target"}},
    };
    for (const auto& c : cases) {
        UiScene scene(sceneWithBindings(c.bindings));
        EXPECT_FALSE(scene.booted()) << c.bindings;
        // Must end the test on failure, since the next line takes front(), which needs at least
        // one error.
        ASSERT_FALSE(scene.errors().empty()) << c.bindings;
        const std::string& error = scene.errors().front();
        for (const auto& word : c.words) EXPECT_NE(error.find(word), std::string::npos) << error << "\nlacks: " << word;
        EXPECT_NE(error.find("Button.bindings"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace platform::testing
