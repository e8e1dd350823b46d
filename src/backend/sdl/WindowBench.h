// SPDX-License-Identifier: GPL-3.0-or-later
// --bench-frames and its companions: runs the window for a number of frames, optionally loading
// scenes in turn, painting every frame whole, or tapping buttons and timing their sound (TapBench),
// and prints the run's timings (FrameStats) as one JSON line when it ends.
//
//   WindowBench bench(options);
//   window.drive(bench);   // before attach: it may choose the sound device
//   bench.follow(script);  // a window script plays meanwhile (WindowScript.h), if one is given
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/FrameStats.h"
#include "backend/sdl/WindowDriver.h"

namespace platform {

class TapBench;

class WindowBench final : public WindowDriver {
public:
    struct Options {
        int frames = 0;                   // run this many frames
        std::vector<std::string> scenes;  // load these in turn every half second
        bool redraw = false;              // paint every frame whole, unchanged or not
        // Tap the buttons bound to these operations in turn and time each to its sound, mixed in
        // real time with the periods `audioConfig` sets (see TapBench.h).
        std::vector<std::string> taps;
        std::filesystem::path audioConfig;
        // When the process started, for the time to the first frame; default: when the bench is made.
        std::optional<std::chrono::steady_clock::time_point> startedAt;
    };

    explicit WindowBench(Options options);
    ~WindowBench() override;
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    // Lets another driver (a script) steer each frame's step, and end the run, while the bench times it.
    void follow(WindowDriver& inner) { inner_ = &inner; }

    std::unique_ptr<OpenAlAudioDevice> openAudio(Log& log, DecodePool& pool, SDL_Window* window) override;
    std::optional<int64_t> framesLeft() const override;
    bool letsQuietFramesPass() const override {
        return options_.scenes.empty() && !options_.redraw && (!inner_ || inner_->letsQuietFramesPass());
    }
    bool repaintsWhole() const override { return options_.redraw; }
    bool ownsPointer() const override { return inner_ && inner_->ownsPointer(); }
    void afterEvents(Engine& engine, OpenAlAudioDevice* audio) override;
    bool beforeStep(Engine& engine) override;
    void passed(int64_t frames) override;
    void ran(const FrameTurn& turn) override;
    void finish(const std::string& renderer) override;

private:
    Options options_;
    std::chrono::steady_clock::time_point startedAt_;
    FrameStats stats_;
    std::unique_ptr<TapBench> taps_;
    WindowDriver* inner_ = nullptr;
    int64_t frames_ = 0;  // run or passed
};

}  // namespace platform
