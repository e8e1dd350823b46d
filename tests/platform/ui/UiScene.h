// SPDX-License-Identifier: GPL-3.0-or-later
// A running engine with the interface classes and a one-scene library, driven frame by frame with
// a pointer, for the interface tests. CallRecorder stands in for a screen manager whose operations
// buttons bind.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/common/AppSession.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/input/Input.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiSystem.h"

namespace platform::testing {

// Interface tests run here against a real engine, with a scripted pointer in place of a user.
// Constructing a UiScene registers the classes, adds the assets and the scene, and boots, so tests
// check booted() before using objects. Each pointer call then feeds one state and steps one frame;
// the engine's input phase hands that pointer to the UiSystem, which runs button bindings. Those
// reach CallRecorder, which appends each operation and its argument to a list, while trace events
// and error logs gather in UiScene for the tests to read.
class CallRecorder : public Component {
public:
    static constexpr const char* kClassName = "CallRecorder";
    static void bind(ClassBinder<CallRecorder>& b) {
        b.op("Press", &CallRecorder::Press);
        b.op("Say", &CallRecorder::Say);
        b.op("Show", &CallRecorder::Show);
    }
    void Press() { calls.push_back("Press"); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    void Show(SceneObject* object) { calls.push_back("Show " + (object ? object->name() : std::string("null"))); }

    std::vector<std::string> calls;
};

class UiScene {
public:
    explicit UiScene(const std::string& sceneJson, int width = 1920, int height = 1080)
        : engine_(registry(), assets(), library(sceneJson), EngineServices{.input = &input_}), ui_(engine_) {
        // The size, the sinks and the input phase are all set before boot. Errors from loading the
        // scene would otherwise be lost, and the tests of bad scenes read exactly those.
        engine_.screen().resize(width, height);
        engine_.trace().addSink([this](const nlohmann::json& event) { events_.push_back(event); });
        engine_.log().addSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors_.push_back(text);
        });
        engine_.setInputPhase([this] { ui_.processInput(pointerOf(input_)); });
        booted_ = engine_.boot({}, "Test");
    }
    // The callbacks given to the engine capture this, so a copy would leave them pointing at the
    // original.
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    bool booted() const { return booted_; }
    Engine& engine() { return engine_; }
    UiSystem& ui() { return ui_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // A live object by name, active or not.
    SceneObject& object(const std::string& name) {
        for (auto* o : engine_.objects())
            if (o->name() == name) return *o;
        // Throwing makes a misspelt name fail the test at once instead of handing back a null to
        // follow.
        throw std::runtime_error("no object '" + name + "'");
    }
    Rect rect(const std::string& name) { return ui_.screenRectOf(object(name)); }
    std::vector<std::string> hitNames(Vec2 point) const {
        std::vector<std::string> names;
        for (auto* o : ui_.hitTest(point)) names.push_back(o->name());
        return names;
    }
    // The list is the component's own and grows with later taps. The result of the lookup is
    // dereferenced unchecked, so the scene must contain a CallRecorder.
    const std::vector<std::string>& calls() { return engine_.findComponent<CallRecorder>()->calls; }

    // One frame with the pointer held or not at a point.
    void frame(bool held, Vec2 point) {
        engine_.input().feedPointer(held, point);
        engine_.step();
        last_ = point;
    }
    void press(Vec2 point) { frame(true, point); }
    void moveTo(Vec2 point) { frame(true, point); }
    void release(Vec2 point) { frame(false, point); }
    // One frame with the pointer at a point and the mouse wheel turned there.
    void wheel(Vec2 point, Vec2 steps) {
        engine_.input().feedWheel(steps);
        frame(false, point);
        engine_.input().feedWheel({});
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) frame(false, last_);
    }
    void tap(Vec2 point) {
        press(point);
        release(point);
    }
    // A straight drag in equal steps, one per frame, then a release where it ends.
    void drag(Vec2 from, Vec2 to, int steps) {
        press(from);
        for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        release(to);
    }

    std::vector<nlohmann::json> events(const std::string& kind) const {
        return Trace::ofKind(events_, kind);
    }

private:
    // This and the two helpers below run inside the constructor's initializer list: each fills its
    // member and returns a reference for the engine.
    ClassRegistry& registry() {
        registerUiClasses(registry_);
        registry_.add<CallRecorder>();
        return registry_;
    }
    AssetCatalog& assets() {
        // These are the only assets, so any other font or picture name in a scene is an unknown
        // one.
        assets_.addFont({"ui", {}});
        assets_.addPicture({"cards/apple", {}, 512, 512});
        return assets_;
    }
    SceneLibrary& library(const std::string& sceneJson) {
        library_.addScene("Test", sceneJson);
        return library_;
    }

    // Members are built in this order, whatever the initializer list says. The registry, assets,
    // library and input must stay above engine_, which is constructed from them, and ui_ must stay
    // below it.
    ClassRegistry registry_;
    AssetCatalog assets_;
    SceneLibrary library_;
    Input input_;
    Engine engine_;
    UiSystem ui_;
    std::vector<nlohmann::json> events_;
    std::vector<std::string> errors_;
    Vec2 last_;
    bool booted_ = false;
};

}  // namespace platform::testing
