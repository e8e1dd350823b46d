// SPDX-License-Identifier: GPL-3.0-or-later
// Frames of the letter tracing screen on SDL's software renderer at 1920 x 1080, each the engine's
// step, the draw list and the painting: a fast finger adding a point with no strokes on the page
// and with 50 strokes of 200 points each, the first frame of a new stroke, and a press of undo.
// Runs on the real content (build it first).
//   build/pipit_bench --benchmark_filter=Tracing --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "backend/headless/Harness.h"
#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPainter.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "shell/MenuTree.h"

using namespace platform;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

constexpr int kPointsPerStroke = 200;

// Point `point` of stroke `stroke`: loops over the template, each point 14 pixels (0.13 world units)
// on from the last, so every move adds one.
Vec2 scribble(int stroke, int point) {
    const float radius = 150 + static_cast<float>(stroke % 7) * 25;
    const float angle = static_cast<float>(point) * 14 / radius + static_cast<float>(stroke);
    return {960 + 60 * std::cos(static_cast<float>(stroke) * 2.4f) + radius * std::cos(angle),
            620 + 60 * std::sin(static_cast<float>(stroke) * 2.4f) + radius * std::sin(angle)};
}

class TracingFrame {
public:
    explicit TracingFrame(int strokes) : strokes_(strokes), surface_(nullptr, SDL_FreeSurface), renderer_(nullptr, SDL_DestroyRenderer) {
        pipit::registerClasses(registry_, pipit::MenuTreeFile::read(std::filesystem::path(PIPIT_ASSETS_DIR) /
                                                                pipit::MenuTree::kFileName));
        HarnessOptions options;
        options.contentDir = PIPIT_CONTENT_DIR;
        options.assetsDir = PIPIT_ASSETS_DIR;
        options.prefsFile = std::filesystem::temp_directory_path() / "pipit-tracing-bench.json";
        options.keepTraceInMemory = false;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        harness_ = std::make_unique<Harness>(registry_, options);
        harness_->start("AlphabetTracing");
        harness_->wait(5.5);  // past the introduction and the demo finger
        for (int s = 0; s < strokes; ++s) {
            harness_->press(scribble(s, 0));
            for (int p = 1; p < kPointsPerStroke - 1; ++p) harness_->move(scribble(s, p));
            harness_->release();
        }
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        painter_ = std::make_unique<SdlPainter>(renderer_.get(), harness_->engine().assets(), harness_->engine().log(), pool_,
                                                surface_->format->format);
        painter_->prepareScene(harness_->engine());
        harness_->press(scribble(strokes, 0));  // the finger that keeps drawing while the frames are timed
    }
    ~TracingFrame() {
        painter_.reset();
        harness_.reset();
    }

    nlohmann::json drawer() { return harness_->inspect("LineDrawer"); }
    int32_t points(const std::string& stroke) {
        return harness_->inspect("LineRenderer", stroke)["positionCount"].get<int32_t>();
    }

    // A frame of a finger drawing fast: one point more on the stroke in progress, which is taken
    // back and begun again once it has its 200 points, so the page keeps the same strokes.
    void drawPoint() {
        if (++moves_ % (kPointsPerStroke - 1) == 0) {
            harness_->release();
            harness_->call("LineDrawer", "Undo", std::nullopt);
            harness_->press(scribble(strokes_, 0));
        } else {
            harness_->move(scribble(strokes_, moves_ % (kPointsPerStroke - 1)));
        }
        paint();
    }
    // The first frame of a new stroke: the one drawn so far goes under it.
    void beginStroke() {
        harness_->release();
        harness_->press(scribble(strokes_ + 1, 0));
        paint();
    }
    // A press of undo, which takes back the newest stroke.
    void undo() {
        harness_->call("LineDrawer", "Undo", std::nullopt);
        harness_->frames(1);
        paint();
    }
    void paint() {
        painter_->paint(DrawList::build(harness_->engine()), kWidth, kHeight, false);
        SDL_RenderPresent(renderer_.get());
    }

private:
    int strokes_;
    ClassRegistry registry_;
    std::unique_ptr<Harness> harness_;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
    DecodePool pool_;
    std::unique_ptr<SdlPainter> painter_;
    int moves_ = 0;
};

// The screen with `strokes` strokes of 200 points and one more in progress.
std::unique_ptr<TracingFrame> screenWith(benchmark::State& state) {
    const int strokes = static_cast<int>(state.range(0));
    auto screen = std::make_unique<TracingFrame>(strokes);
    if (screen->drawer()["lineCount"] != strokes + 1) state.SkipWithError("the strokes were not all begun");
    for (int s = 1; s <= strokes; ++s)
        if (screen->points("Line" + std::to_string(s)) != kPointsPerStroke) state.SkipWithError("a stroke is short");
    state.counters["strokes"] = strokes;
    return screen;
}

void BM_TracingFrame(benchmark::State& state) {
    auto screen = screenWith(state);
    screen->paint();
    for (auto _ : state) screen->drawPoint();
}
BENCHMARK(BM_TracingFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TracingNewStroke(benchmark::State& state) {
    auto screen = screenWith(state);
    screen->paint();
    for (auto _ : state) {
        screen->beginStroke();
        state.PauseTiming();
        screen->undo();  // back to the same page
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TracingNewStroke)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TracingUndo(benchmark::State& state) {
    auto screen = screenWith(state);
    screen->paint();
    for (auto _ : state) {
        screen->undo();
        state.PauseTiming();
        screen->beginStroke();  // back to the same page
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TracingUndo)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
