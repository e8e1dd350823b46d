// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/WindowScript.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace platform {

// Checks every step before any frame runs, so a verb the window cannot do fails at construction
// and not halfway through the script.
WindowScript::WindowScript(ScenarioScript script, UiSystem& ui, std::ostream& errors)
    : script_(std::move(script)), ui_(ui), errors_(errors) {
    const auto& steps = script_.steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        if (step.verb == "call" || step.verb == "inspect" || step.verb == "object")
            throw std::runtime_error(script_.fileName() + ":" + std::to_string(step.line) + ": '" + step.verb +
                                     "' cannot run in the window");
        if (step.verb == "start" && i > 0)
            throw std::runtime_error(script_.fileName() + ":" + std::to_string(step.line) +
                                     ": 'start' can only come first");
    }
    if (!steps.empty() && steps.front().verb == "start") {
        if (!steps.front().args.empty()) firstScene_ = steps.front().args[0];
        // The leading start is used up here, so expand() begins at the second step.
        next_ = 1;
    }
}

// Plays one queued frame a call, then feeds the engine the input state that frame left behind.
bool WindowScript::beforeStep(Engine& engine) {
    // A loop, because a step may add no frames: a wait that rounds to zero leaves the queue empty.
    while (frames_.empty())
        if (!expand(engine)) return false;
    frames_.front()();
    frames_.pop_front();
    // Fed on every played frame, even an empty one, so a press stays held through a wait.
    engine.input().feedPointer(held_, pointer_);
    engine.input().feedWheel(wheel_);
    // A wheel turn lasts one frame, while the pointer and the held button carry over to the next.
    wheel_ = {};
    return true;
}

// Turns the next step into closures, one a frame. It runs only when the queue is empty, so a tap
// looks up its object after the frames of all earlier steps have played.
bool WindowScript::expand(Engine& engine) {
    const auto& steps = script_.steps();
    if (next_ >= steps.size() || result_ != 0) return false;
    const auto& step = steps[next_++];
    const auto& v = step.verb;
    const auto& n = step.numbers;
    auto point = [&n](size_t i) { return Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
    // The point is captured by value, as the closure runs after expand() has returned.
    auto press = [this](Vec2 at) {
        return [this, at] {
            held_ = true;
            pointer_ = at;
        };
    };
    auto move = [this](Vec2 at) { return [this, at] { pointer_ = at; }; };
    auto release = [this] { return [this] { held_ = false; }; };
    auto tap = [&](SceneObject* object, const std::string& what) {
        if (!object) {
            errors_ << script_.fileName() << ":" << step.line << ": " << what << "\n";
            // A nonzero result also makes the check at the top refuse all later steps.
            result_ = 2;
            return false;
        }
        // Scrolling can move the object, so its rectangle is read only afterwards.
        ui_.scrollIntoView(*object);
        frames_.push_back(press(ui_.screenRectOf(*object).center()));
        frames_.push_back(release());
        return true;
    };
    if (v == "wait") {
        const auto count = static_cast<size_t>(std::lround(n[0] * Engine::kFrameRate));
        frames_.insert(frames_.end(), count, [] {});
    } else if (v == "press") {
        frames_.push_back(press(point(0)));
    } else if (v == "move") {
        frames_.push_back(move(point(0)));
    } else if (v == "release") {
        frames_.push_back(release());
    } else if (v == "swipe") {
        const Vec2 from = point(0), to = point(2);
        // At least one move, so a swipe of zero seconds still reaches its end and the division
        // below never has a zero count. A count of 4 moves to 1/4, 2/4, 3/4 and 4/4 of the way:
        // six frames with the press and release.
        const int count = std::max(1, static_cast<int>(std::lround(n[4] * Engine::kFrameRate)));
        frames_.push_back(press(from));
        for (int i = 1; i <= count; ++i)
            frames_.push_back(move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(count))));
        frames_.push_back(release());
    } else if (v == "wheel") {
        frames_.push_back([this, at = point(0), steps = static_cast<float>(n[2])] {
            pointer_ = at;
            wheel_ = {0, steps};
        });
    } else if (v == "tap") {
        return tap(engine.find(step.rest), "no active object named '" + step.rest + "'");
    } else if (v == "tapop") {
        const std::string* argument = step.args.size() > 1 ? &step.args[1] : nullptr;
        return tap(ui_.findButtonWithBinding(step.args[0], argument),
                   "no active button is bound to '" + step.args[0] + "'" + (argument ? " with '" + *argument + "'" : ""));
    } else if (v == "load") {
        // The load is a frame of its own, so the next step is expanded only after loadScene() was
        // called.
        frames_.push_back([&engine, scene = step.args[0]] { engine.loadScene(scene); });
    } else if (v == "quit") {
        return false;
    }
    return true;
}

}  // namespace platform
