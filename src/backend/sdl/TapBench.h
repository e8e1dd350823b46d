// --bench-taps: how soon a tap is heard. In turn, the topmost button on screen bound to each of
// the given operations is tapped with mouse events pushed into SDL's queue from another thread, as
// the display's own events arrive, at a moment drawn at random within a frame, each once the scene
// has settled and the sound has been quiet for a while. The sound output is the timed loopback device, mixing a period at a
// time at the sound card's pace, which notes when a sound's first sample is mixed; a card then
// holds it behind the periods it has queued, (periods - 1) of them.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backend/sdl/MixerPeriods.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;
class OpenAlOutput;

class TapBench {
public:
    // How long the sound must have been quiet, and the last tap's answer in, before the next tap.
    static constexpr double kQuietSeconds = 0.6;
    static constexpr double kGapSeconds = 1.0;
    // A scene's introduction starts within its first seconds: no tap before.
    static constexpr double kSceneSettleSeconds = 3.0;
    // A tap not heard within this long counts as missed.
    static constexpr double kGiveUpSeconds = 1.0;
    static constexpr double kHoldSeconds = 0.06;  // from press to release

    TapBench(std::vector<std::string> operations, MixerPeriods periods, SDL_Window* window);
    ~TapBench();
    TapBench(const TapBench&) = delete;
    TapBench& operator=(const TapBench&) = delete;

    // After every turn of the window's loop, on the main thread: takes the last tap's answer, or
    // starts the next tap when the sound has been quiet long enough.
    void afterFrame(const Engine& engine, const OpenAlOutput& output);

    // {"operations", "taps", "missed", "periodMs", "periods", "rate", "queuedMs",
    //  "mixedMs": {count, median, p95, max} (release to first sample mixed),
    //  "audibleMs": {...} (that and the periods queued ahead of it), "clipsDecodedWhenPlayed" and
    //  "clipsWaitedFor" (first plays whose clip no scene had decoded, or had not finished decoding),
    //  "each": [{operation, scene, mixedMs}]}
    nlohmann::json report() const;

private:
    using Clock = std::chrono::steady_clock;
    // The window point at the centre of the topmost button bound to the operation that a tap there
    // would reach; none when there is no such button on screen.
    std::optional<SDL_Point> target(const Engine& engine, const std::string& operation) const;
    void tap(SDL_Point at);

    std::vector<std::string> operations_;
    MixerPeriods periods_;
    SDL_Window* window_;
    size_t next_ = 0;
    std::mt19937 random_{15};
    std::thread tapper_;
    mutable std::mutex lock_;
    std::optional<Clock::time_point> released_;  // set by the tapper
    bool inFlight_ = false;
    std::string scene_;
    Clock::time_point sceneSince_ = Clock::now();
    Clock::time_point lastAnswer_ = Clock::now();
    std::vector<double> mixed_;
    int missed_ = 0;
    int decodedWhenAsked_ = 0;   // the output's, as last seen
    int waitedForDecoding_ = 0;
    nlohmann::json taps_ = nlohmann::json::array();  // each tap: operation, scene, mixedMs (null: missed)
};

}  // namespace platform
