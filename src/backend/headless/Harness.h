// SPDX-License-Identifier: GPL-3.0-or-later
// The headless harness: the real engine, scenes and components on a virtual 60 fps clock, driven
// by script steps (or by tests through the same C++ API), with a trace of what the app shows and
// says. Pointer input goes through the real hit test, so covers and shields really block.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backend/common/AppSession.h"

namespace platform {

class HeadlessAudioDevice;
class HeadlessUrlOpener;

struct HarnessOptions : SessionOptions {
    std::filesystem::path audioOut;     // WAV of what was played; empty: none
    std::filesystem::path traceFile;    // JSON lines; empty: none
    // For tests that read events() and the sounds played; a long run would grow without end.
    bool keepTraceInMemory = false;
};

// A harness step that cannot be carried out (a missing object, class, operation or scene).
using HarnessError = SessionError;

class Harness {
public:
    // Throws HarnessError when the options cannot be used (bad --now, unreadable content, a
    // trace or audio file that cannot be written).
    Harness(const ClassRegistry& registry, HarnessOptions options);
    ~Harness();

    // Boots with the persistent objects and the first scene (the launch scene when empty).
    void start(const std::string& scene = {});
    bool started() const { return started_; }

    // The longest wait and swipe: a week of frames.
    static constexpr double kMaxWaitSeconds = 7 * 24 * 3600.0;

    // Throw HarnessError for a time that is negative, not finite or longer than kMaxWaitSeconds,
    // and for a point that is not finite.
    void wait(double seconds);
    void frames(int count);
    void tap(const std::string& objectName);
    void press(Vec2 point);
    void move(Vec2 point);
    void release();
    void swipe(Vec2 from, Vec2 to, double seconds);
    // Moves the pointer to the point and turns the mouse wheel there for one frame (steps: x to
    // the right, y away from the user).
    void wheel(Vec2 point, Vec2 steps);
    void tapOperation(const std::string& operation, const std::optional<std::string>& argument);
    void call(const std::string& className, const std::string& operation, const std::optional<std::string>& argument);
    void load(const std::string& scene);
    nlohmann::json inspect(const std::string& className, const std::string& objectName = {});
    nlohmann::json objectState(const std::string& objectName);
    // Writes --audio-out and flushes the trace; called by quit and at the end of a script.
    // False (the problem logged) when an output could not be written.
    bool finish();

    // Before start: tests may add scenes, prefabs and assets of their own.
    SceneLibrary& scenes() { return session_->scenes(); }
    AssetCatalog& assets() { return session_->assets(); }
    AppConfig& config() { return session_->config(); }

    Engine& engine() { return session_->engine(); }
    UiSystem& ui() { return session_->ui(); }
    PreferenceStore& prefs() { return session_->prefs(); }
    // The stand-in for the desktop's URL opener: what was opened, and which schemes nothing opens.
    HeadlessUrlOpener& urls() { return *urls_; }
    // The virtual-time sound device under the session's ducking: what sounded, and when.
    HeadlessAudioDevice& audio() { return *audio_; }
    // The trace so far; throws HarnessError unless the options asked to keep it in memory.
    const std::vector<nlohmann::json>& events() const;
    // Events of one kind.
    std::vector<nlohmann::json> events(const std::string& kind) const;

private:
    void ensureStarted();
    void stepFrame();
    SceneObject& requireObject(const std::string& name);     // active ones, as a finger finds them
    SceneObject& requireAnyObject(const std::string& name);  // inactive too, for inspection
    Component& requireComponent(const std::string& className, const std::string& objectName);

    const ClassRegistry& registry_;
    HarnessOptions options_;
    std::unique_ptr<HeadlessAudioDevice> audio_;
    std::unique_ptr<HeadlessUrlOpener> urls_;
    std::unique_ptr<AppSession> session_;
    std::unique_ptr<std::ofstream> traceOut_;
    std::vector<nlohmann::json> events_;
    bool started_ = false;
    bool finished_ = false;
    bool outputsWritten_ = true;
    bool held_ = false;
    Vec2 pointer_;
    Vec2 wheel_;  // fed with the next frame only
};

}  // namespace platform
