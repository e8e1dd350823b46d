// SPDX-License-Identifier: GPL-3.0-or-later
// What may steer a window run from outside the app's own frame loop (a bench, a script): it
// chooses the sound device, how many frames run, whether quiet frames may pass and frames repaint
// whole, acts before each frame's step, and hears what each turn of the loop cost. A window run
// without one is the app as shipped.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/OpenAlAudioDevice.h"

namespace platform {

class DecodePool;
class Engine;
class Log;

// One turn of the window's loop that ran frames: each frame's step, then one drawing.
struct FrameTurn {
    std::vector<double> stepCpuMs;  // each step's CPU (input, engine step, a new scene's pictures)
    double drawCpuMs = 0;           // the draw list, painting and presenting (or finding nothing to paint)
    double wallMs = 0;              // the whole turn
    bool first = false;             // it holds the app's first frame
    bool switchedScene = false;
    bool drawn = false;             // it painted something
};

class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    // The sound device the run uses instead of the sound card; null: the sound card.
    virtual std::unique_ptr<OpenAlAudioDevice> openAudio(Log& log, DecodePool& pool, SDL_Window* window) {
        (void)log, (void)pool, (void)window;
        return nullptr;
    }
    // Frames still to run; none: until the window closes.
    virtual std::optional<int64_t> framesLeft() const { return std::nullopt; }
    // Whether frames in which nothing can happen may pass without running.
    virtual bool letsQuietFramesPass() const { return true; }
    // Whether every frame is painted whole, changed or not.
    virtual bool repaintsWhole() const { return false; }
    // After each turn's events, on the main thread.
    virtual void afterEvents(Engine& engine, OpenAlAudioDevice* audio) { (void)engine, (void)audio; }
    // Whether the driver feeds the engine's pointer itself (in beforeStep), the window's left out.
    virtual bool ownsPointer() const { return false; }
    // Before each frame's step; false ends the run.
    virtual bool beforeStep(Engine& engine) {
        (void)engine;
        return true;
    }
    // `frames` quiet frames passed without running.
    virtual void passed(int64_t frames) { (void)frames; }
    virtual void ran(const FrameTurn& turn) { (void)turn; }
    // The run is over (`renderer`: the renderer's name, as SdlWindowApp::rendererName() says it).
    virtual void finish(const std::string& renderer) { (void)renderer; }
};

}  // namespace platform
