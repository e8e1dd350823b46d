// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/WindowBench.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "backend/sdl/MixerPeriods.h"
#include "backend/sdl/OpenAlAudioDevice.h"
#include "backend/sdl/TapBench.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

constexpr int kSceneFrames = 30;  // a scene of --bench-scenes shows this long

}  // namespace

// startedAt_ reads options_, not the parameter already moved from, so options_ must stay declared
// first.
WindowBench::WindowBench(Options options)
    : options_(std::move(options)), startedAt_(options_.startedAt.value_or(std::chrono::steady_clock::now())) {}

// Defined here, where TapBench is a complete type, as unique_ptr needs to delete it.
WindowBench::~WindowBench() = default;

std::unique_ptr<OpenAlAudioDevice> WindowBench::openAudio(Log& log, DecodePool& pool, SDL_Window* window) {
    if (options_.taps.empty()) return nullptr;
    // The device and the TapBench get the same periods, so the queue time reported matches the
    // mixing.
    const MixerPeriods periods = MixerPeriods::read(options_.audioConfig);
    auto device = OpenAlAudioDevice::openTimed(periods, log, pool);
    if (!device) throw std::runtime_error("cannot time the sound of taps");
    taps_ = std::make_unique<TapBench>(options_.taps, periods, window);
    return device;
}

// Quiet frames pass in batches that may overshoot the limit; the count left then stays at 0.
std::optional<int64_t> WindowBench::framesLeft() const { return std::max<int64_t>(0, options_.frames - frames_); }

void WindowBench::afterEvents(Engine& engine, OpenAlAudioDevice* audio) {
    if (taps_ && audio) taps_->afterFrame(engine, audio->output());
}

bool WindowBench::beforeStep(Engine& engine) {
    // Loads at frames 0, 30, 60 and so on, wrapping round: with two scenes, frame 60 gives 2 % 2 =
    // 0, the first again. Quiet frames are not let pass while scenes are listed, so no multiple is
    // jumped over.
    if (!options_.scenes.empty() && frames_ % kSceneFrames == 0)
        engine.loadScene(options_.scenes[static_cast<size_t>(frames_ / kSceneFrames) % options_.scenes.size()]);
    ++frames_;
    return !inner_ || inner_->beforeStep(engine);
}

void WindowBench::passed(int64_t frames) {
    frames_ += frames;
    stats_.quiet(frames);
}

void WindowBench::ran(const FrameTurn& turn) {
    using namespace std::chrono;
    // Gives both the time since the start and the clock's own reading in seconds.
    if (turn.first)
        stats_.firstFrame(duration<double, std::milli>(steady_clock::now() - startedAt_).count(),
                          duration<double>(steady_clock::now().time_since_epoch()).count());
    stats_.turn(turn);
}

void WindowBench::finish(const std::string& renderer) {
    auto report = stats_.report();
    report["renderer"] = renderer;
    if (taps_) report["taps"] = taps_->report();
    std::printf("%s\n", report.dump().c_str());
    // Output to a pipe or file is buffered in full, so the line is pushed out at once.
    std::fflush(stdout);
}

}  // namespace platform
