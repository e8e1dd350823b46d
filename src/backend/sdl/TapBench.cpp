// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/TapBench.h"

#include <algorithm>

#include "backend/sdl/ButtonPoint.h"
#include "backend/sdl/OpenAlOutput.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace platform {

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

nlohmann::json summary(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
    return {{"count", values.size()}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", values.back()}};
}


}  // namespace

TapBench::TapBench(std::vector<std::string> operations, MixerPeriods periods, SDL_Window* window)
    : operations_(std::move(operations)), periods_(periods), window_(window) {}

TapBench::~TapBench() {
    if (tapper_.joinable()) tapper_.join();
}

std::optional<SDL_Point> TapBench::target(const Engine& engine, const std::string& operation) const {
    return ButtonPoint::of(engine, window_, operation);
}

void TapBench::tap(SDL_Point at) {
    if (tapper_.joinable()) tapper_.join();
    const auto frame = std::chrono::duration<double>(1.0 / Engine::kFrameRate);
    const auto offset = std::chrono::duration_cast<Clock::duration>(frame * std::uniform_real_distribution<>(0, 1)(random_));
    const Uint32 windowId = SDL_GetWindowID(window_);
    tapper_ = std::thread([this, at, offset, windowId] {
        std::this_thread::sleep_for(offset);
        ButtonPoint::push(SDL_MOUSEBUTTONDOWN, at, windowId);
        std::this_thread::sleep_for(std::chrono::duration<double>(kHoldSeconds));
        {
            std::lock_guard hold(lock_);
            released_ = Clock::now();
        }
        ButtonPoint::push(SDL_MOUSEBUTTONUP, at, windowId);
    });
}

void TapBench::afterFrame(const Engine& engine, const OpenAlOutput& output) {
    const auto now = Clock::now();
    decodedWhenAsked_ = output.decodedWhenAsked();
    waitedForDecoding_ = output.waitedForDecoding();
    if (inFlight_) {
        std::optional<Clock::time_point> released;
        {
            std::lock_guard hold(lock_);
            released = released_;
        }
        if (!released) return;
        for (const auto& onset : output.onsets()) {
            if (onset <= *released) continue;
            mixed_.push_back(seconds(onset - *released) * 1e3);
            taps_.back()["mixedMs"] = mixed_.back();
            inFlight_ = false;
            lastAnswer_ = now;
            return;
        }
        if (seconds(now - *released) > kGiveUpSeconds) {
            ++missed_;
            inFlight_ = false;
            lastAnswer_ = now;
        }
        return;
    }
    if (engine.activeSceneName() != scene_) {
        scene_ = engine.activeSceneName();
        sceneSince_ = now;
    }
    if (operations_.empty() || seconds(now - lastAnswer_) < kGapSeconds ||
        seconds(now - sceneSince_) < kSceneSettleSeconds || seconds(now - output.lastSound()) < kQuietSeconds)
        return;
    const std::string& operation = operations_[next_ % operations_.size()];
    const auto at = target(engine, operation);
    ++next_;
    if (!at) return;
    taps_.push_back({{"operation", operation}, {"scene", engine.activeSceneName()}, {"mixedMs", nullptr}});
    {
        std::lock_guard hold(lock_);
        released_.reset();
    }
    inFlight_ = true;
    tap(*at);
}

nlohmann::json TapBench::report() const {
    std::vector<double> audible;
    const double queued = (periods_.periods - 1) * periods_.periodSeconds() * 1e3;
    for (double m : mixed_) audible.push_back(m + queued);
    return {{"operations", operations_},
            {"taps", mixed_.size()},
            {"missed", missed_},
            {"rate", periods_.rate},
            {"periodMs", periods_.periodSeconds() * 1e3},
            {"periods", periods_.periods},
            {"queuedMs", queued},
            {"mixedMs", summary(mixed_)},
            {"audibleMs", summary(audible)},
            {"clipsDecodedWhenPlayed", decodedWhenAsked_},
            {"clipsWaitedFor", waitedForDecoding_},
            {"each", taps_}};
}

}  // namespace platform
