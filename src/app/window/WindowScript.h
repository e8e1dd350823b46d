// SPDX-License-Identifier: GPL-3.0-or-later
// --script in the window (--window-script, or --script with --window): plays a scenario script on
// screen, in real time, so that a session can be watched and measured as it runs. Each step takes
// the frames it takes headless (a press, a move or a release one frame each, a tap two, a wait its
// seconds), with the script holding the pointer while it runs; the run ends with the script. The
// steps that read the app out (inspect, object) and call have no place on screen and stop the
// script as an unknown step would.
//
//   WindowScript script(ScenarioScript::load(file), session.ui(), std::cerr);
//   window.drive(script);
//   session.boot(script.firstScene());
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>

#include "backend/headless/ScenarioScript.h"
#include "backend/sdl/WindowDriver.h"
#include "platform/core/Math.h"

namespace platform {

class UiSystem;

class WindowScript final : public WindowDriver {
public:
    // Throws std::runtime_error naming the file and line of a step the window cannot play.
    WindowScript(ScenarioScript script, UiSystem& ui, std::ostream& errors);

    // The scene the script's leading `start` names; empty: the app's launch scene.
    const std::string& firstScene() const { return firstScene_; }
    // 0 when every step ran; 2 when one named something missing (said on `errors` with its line).
    int result() const { return result_; }

    bool letsQuietFramesPass() const override { return false; }
    bool ownsPointer() const override { return true; }
    bool beforeStep(Engine& engine) override;

private:
    using Frame = std::function<void()>;
    // Turns the next step into the frames it takes; false when the script is over.
    bool expand(Engine& engine);

    ScenarioScript script_;
    UiSystem& ui_;
    std::ostream& errors_;
    std::string firstScene_;
    size_t next_ = 0;
    std::deque<Frame> frames_;  // the frames of the step under way, each run before its engine step
    bool held_ = false;
    Vec2 pointer_;
    Vec2 wheel_;  // fed with the next frame only
    int result_ = 0;
};

}  // namespace platform
