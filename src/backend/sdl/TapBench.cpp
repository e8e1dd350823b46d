/*
 * Taps buttons through SDL's event queue and measures how long after the release the sound output
 * mixes its next sound. afterFrame works as a small state machine: with a tap in flight it looks
 * for an onset later than the release, otherwise it waits for the quiet times to pass, picks the
 * next operation and starts a thread that pushes the press and the release. The release time is
 * the one member both threads touch, so lock_ guards it. report can be asked at any turn and sums
 * up the answers so far.
 */
#include "backend/sdl/TapBench.h"

#include <algorithm>

#include "backend/sdl/OpenAlOutput.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace platform {

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Sorts its own copy and picks quantiles by index, rounding down: of 10 values the median is index
// 4 (0.5 * 9 = 4.5) and p95 index 8 (8.55). Without values it gives null, which also keeps size()
// - 1 from wrapping round.
nlohmann::json summary(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
    return {{"count", values.size()}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", values.back()}};
}

// SDL_PushEvent copies the event and may be called off the main thread, so a local event sent from
// the tapper is enough.
void push(Uint32 type, SDL_Point at, Uint32 windowId) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    e.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

}  // namespace

TapBench::TapBench(std::vector<std::string> operations, MixerPeriods periods, SDL_Window* window)
    : operations_(std::move(operations)), periods_(periods), window_(window) {}

// The tapper uses lock_ and released_, and destroying a joinable std::thread ends the program, so
// it is waited for: at most about a frame and the hold.
TapBench::~TapBench() {
    if (tapper_.joinable()) tapper_.join();
}

std::optional<SDL_Point> TapBench::target(const Engine& engine, const std::string& operation) const {
    const Screen& screen = engine.screen();
    const Rect bounds{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const auto buttons = engine.activeComponents<Button>();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        Button* button = *it;
        if (!button->interactable()) continue;
        const bool bound = std::any_of(button->bindings().begin(), button->bindings().end(),
                                       [&](const ButtonBinding& b) { return b.operation == operation; });
        if (!bound) continue;
        const Vec2 centre = RectTransform::frameOf(button->object()).rect.center();
        if (!bounds.contains(centre)) continue;
        // The first hit at the centre must lead back to this very button; one covered by something
        // else is passed over and the search goes on.
        const auto hits = UiTree::hitTest(engine, centre);
        if (hits.empty() || UiTree::buttonOf(hits.front()) != button) continue;
        // Window points: origin top-left, and the window may have fewer points than pixels.
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window_, &pointsW, &pointsH);
        // Scales pixels to points and flips y: with a 1600x1200 screen in an 800x600 window, a
        // centre at (400, 900) becomes (200, 150).
        const float sx = static_cast<float>(pointsW) / bounds.width, sy = static_cast<float>(pointsH) / bounds.height;
        return SDL_Point{static_cast<int>(centre.x * sx), static_cast<int>((bounds.height - centre.y) * sy)};
    }
    return std::nullopt;
}

void TapBench::tap(SDL_Point at) {
    // Assigning over a joinable thread would end the program. The last tapper has noted its
    // release by now, with at most its final push to do, so this wait is short.
    if (tapper_.joinable()) tapper_.join();
    const auto frame = std::chrono::duration<double>(1.0 / Engine::kFrameRate);
    const auto offset = std::chrono::duration_cast<Clock::duration>(frame * std::uniform_real_distribution<>(0, 1)(random_));
    const Uint32 windowId = SDL_GetWindowID(window_);
    tapper_ = std::thread([this, at, offset, windowId] {
        std::this_thread::sleep_for(offset);
        push(SDL_MOUSEBUTTONDOWN, at, windowId);
        std::this_thread::sleep_for(std::chrono::duration<double>(kHoldSeconds));
        {
            // Noted before the event is pushed, so the sound it causes cannot start before the
            // noted time and be skipped as an older one.
            std::lock_guard hold(lock_);
            released_ = Clock::now();
        }
        push(SDL_MOUSEBUTTONUP, at, windowId);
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
        // The button is still to be released: there is nothing to time yet, and the time to give
        // up has not begun to run.
        if (!released) return;
        for (const auto& onset : output.onsets()) {
            // The first listed onset after the release is the answer, whichever sound it is; the
            // quiet asked for before a tap keeps earlier sounds apart from it.
            if (onset <= *released) continue;
            mixed_.push_back(seconds(onset - *released) * 1e3);
            // The last entry is the tap in flight, as none is added until it is answered or given
            // up. A missed one keeps its null.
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
    // Moves on even when no button was found, so an operation absent from this scene does not hold
    // up the others.
    ++next_;
    if (!at) return;
    taps_.push_back({{"operation", operation}, {"scene", engine.activeSceneName()}, {"mixedMs", nullptr}});
    {
        std::lock_guard hold(lock_);
        // Cleared before the tapper starts, or the next turn would time this tap from the release
        // of the one before.
        released_.reset();
    }
    inFlight_ = true;
    tap(*at);
}

nlohmann::json TapBench::report() const {
    std::vector<double> audible;
    // With 4 periods of 10 ms, 3 wait ahead of the sample, so 30 ms is added to each answer.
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
