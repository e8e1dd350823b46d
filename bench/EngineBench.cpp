// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the engine's hot spots: running timed calls, building a large scene from its file,
// and what a tap and a frame cost as a scene grows components that neither take hits nor draw, and
// what a tap costs as it grows image buttons away from the one tapped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unistd.h>

#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "demo/DemoGreeter.h"
#include "shell/MenuTree.h"
#include "backend/headless/Harness.h"
#include "backend/common/HeadlessAudioDevice.h"
#include "platform/core/Assets.h"
#include "platform/core/AudioDevice.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneLibrary.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

class Ticker : public Component {
public:
    static constexpr const char* kClassName = "Ticker";
    static void bind(ClassBinder<Ticker>& b) { b.op("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    int ticks = 0;
};

// A UI scene of `count` buttons, each with a rect, an image and a binding, as a menu would have.
std::string sceneOf(int count) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        children.push_back({{"name", "Button" + std::to_string(i)},
                            {"components",
                             {{{"class", "RectTransform"}, {"anchorMin", {0.1, 0.1}}, {"anchorMax", {0.2, 0.2}}},
                              {{"class", "Image"}, {"color", {1, 0.5, 0.2, 1}}},
                              {{"class", "Button"},
                               {"bindings", {{{"target", "Greeter"}, {"operation", "ScheduleGreeting"}}}}}}}});
    }
    nlohmann::json scene = {{"objects",
                             {{{"name", "Canvas"}, {"components", {{{"class", "Canvas"}}}}, {"children", children}},
                              {{"name", "Greeter"}, {"components", {{{"class", "DemoGreeter"}}}}}}}};
    return scene.dump();
}

void BM_SchedulerRunDue(benchmark::State& state) {
    ClassRegistry registry;
    registry.add<Ticker>();
    AssetCatalog assets;
    SceneLibrary scenes;
    scenes.addScene("S", R"({"objects": [{"name": "T", "components": [{"class": "Ticker"}]}]})");
    Engine engine(registry, assets, scenes, {});
    engine.boot({}, "S");
    auto& ticker = *engine.findComponent<Ticker>();
    const int calls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Scheduler s;
        for (int i = 0; i < calls; ++i) s.schedule(ticker, "Tick", (i * 7919 % calls) * 0.001);
        s.runDue(calls * 0.001, [](double) {}, [&](Component& c, const std::string& op) { engine.call(c, op, {}); });
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_SchedulerRunDue)->Arg(100)->Arg(1000)->Arg(10000);

void BM_LoadScene(benchmark::State& state) {
    ClassRegistry registry;
    pipit::registerClasses(registry, pipit::MenuTree());  // the scene uses no menu operations
    registry.add<pipit::DemoGreeter>();
    AssetCatalog assets;
    SceneLibrary scenes;
    scenes.addScene("Big", sceneOf(static_cast<int>(state.range(0))));
    HeadlessAudioDevice audio;
    Engine engine(registry, assets, scenes, {nullptr, &audio, nullptr, nullptr, nullptr});
    for (auto _ : state) {
        SceneBuilder builder(engine, scenes);
        auto result = builder.buildScene("Big");
        if (!result.ok()) state.SkipWithError(result.errors.front().c_str());
        for (auto* root : result.roots) engine.discard(*root);
        engine.step();  // frees the discarded objects
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(500)->Unit(benchmark::kMillisecond);

// A manifest of `entries` assets shaped like the content build's (half pictures, one in twelve a
// tracing template with strokes, half clips), read into a catalog and freed, as a start does.
void BM_LoadManifest(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    nlohmann::json manifest{{"pictures", nlohmann::json::object()}, {"clips", nlohmann::json::object()}};
    for (int i = 0; i < entries / 2; ++i) {
        const std::string name = "cards/topic" + std::to_string(i % 40) + "/picture" + std::to_string(i);
        auto& picture = manifest["pictures"][name] = {{"file", "pictures/" + name + ".png"}, {"width", 512}, {"height", 512}};
        if (i % 12 == 0) {
            nlohmann::json strokes = nlohmann::json::array();
            for (int s = 0; s < 3; ++s) {
                nlohmann::json points = nlohmann::json::array();
                for (int p = 0; p < 20; ++p) points.push_back({12.5 * p, 300.25 - 7.5 * s * p});
                strokes.push_back(points);
            }
            picture["strokes"] = strokes;
        }
        manifest["clips"]["voice/topic" + std::to_string(i % 40) + "/word" + std::to_string(i)] = {
            {"file", "audio/voice/word" + std::to_string(i) + ".ogg"}, {"length", 0.5 + i % 7 * 0.25}};
    }
    const auto dir = std::filesystem::temp_directory_path() / ("pipit-bench-manifest-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "manifest.json") << manifest.dump(1);
    for (auto _ : state) {
        AssetCatalog assets;
        if (auto error = assets.load(dir); !error.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(assets.pictures().size());
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_LoadManifest)->Arg(1758)->Unit(benchmark::kMillisecond);

// A menu of 12 buttons (46 components with the canvas, the greeter and a bank object) grown to
// `components`: by a bank object holding audio sources, as the persistent sound banks do with one
// source per record, or by image buttons of three components each along the bottom of the screen,
// away from the menu's buttons, as a screen full of pictures would be.
enum class Growth { AudioSources, ImageButtons };

std::string menuGrownBy(int components, Growth growth) {
    constexpr int kButtons = 12;
    auto button = [](const std::string& name, double x0, double y0, double x1, double y1) {
        return nlohmann::json{{"name", name},
                              {"components",
                               {{{"class", "RectTransform"}, {"anchorMin", {x0, y0}}, {"anchorMax", {x1, y1}}},
                                {{"class", "Image"}, {"color", {1, 0.5, 0.2, 1}}},
                                {{"class", "Button"}, {"bindings", {{{"target", "Greeter"}, {"operation", "LiftCover"}}}}}}}};
    };
    nlohmann::json buttons = nlohmann::json::array();
    for (int i = 0; i < kButtons; ++i) {
        const double x = 0.02 + 0.08 * i;
        buttons.push_back(button("Button" + std::to_string(i), x, 0.4, x + 0.07, 0.6));
    }
    const int fixed = kButtons * 3 + 2 + 1;  // the buttons, the canvas and its box, the greeter
    nlohmann::json sources = nlohmann::json::array();
    if (growth == Growth::AudioSources) {
        for (int i = fixed; i < components; ++i) sources.push_back({{"class", "AudioSource"}});
    } else {
        const int extra = (components - fixed) / 3;
        for (int i = 0; i < extra; ++i) {
            const double x = 0.9 * (i % 100) / 100.0, y = 0.3 * (i / 100) / std::max(1, extra / 100 + 1);
            buttons.push_back(button("Extra" + std::to_string(i), x, y, x + 0.008, y + 0.005));
        }
    }
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Canvas"}, {"components", {{{"class", "Canvas"}}, {{"class", "RectTransform"}}}}, {"children", buttons}},
          {{"name", "Greeter"}, {"components", {{{"class", "DemoGreeter"}}}}},
          {{"name", "Bank"}, {"components", sources}}}}};
    return scene.dump();
}

// One engine running that scene, with the interface's pointer dispatch.
struct MenuRun {
    explicit MenuRun(int components, Growth growth = Growth::AudioSources) {
        pipit::registerClasses(registry, pipit::MenuTree());
        registry.add<pipit::DemoGreeter>();
        scenes.addScene("Menu", menuGrownBy(components, growth));
        engine = std::make_unique<Engine>(registry, assets, scenes, EngineServices{nullptr, &audio});
        engine->screen().resize(1920, 1080);
        ui = std::make_unique<UiSystem>(*engine);
        if (!engine->boot({}, "Menu")) throw std::runtime_error("the bench scene does not load");
        engine->step();
    }
    ClassRegistry registry;
    AssetCatalog assets;
    SceneLibrary scenes;
    HeadlessAudioDevice audio;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<UiSystem> ui;
};

// A press and a release on a button: two hit tests, the scroll-view lookup and the button's binding.
void BM_Tap(benchmark::State& state) {
    MenuRun run(static_cast<int>(state.range(0)));
    const Vec2 point = run.ui->screenRectOf(*run.engine->find("Button5")).center();
    for (auto _ : state) {
        run.ui->processInput({point, true, true, false, {}});
        run.ui->processInput({point, false, false, true, {}});
    }
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Tap)->Arg(50)->Arg(500)->Arg(5000);

// The same tap as the scene grows by image buttons that lie elsewhere on the screen.
void BM_TapAmongImageButtons(benchmark::State& state) {
    MenuRun run(static_cast<int>(state.range(0)), Growth::ImageButtons);
    const Vec2 point = run.ui->screenRectOf(*run.engine->find("Button5")).center();
    for (auto _ : state) {
        run.ui->processInput({point, true, true, false, {}});
        run.ui->processInput({point, false, false, true, {}});
    }
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TapAmongImageButtons)->Arg(50)->Arg(500)->Arg(5000);

void BM_DrawList(benchmark::State& state) {
    MenuRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DrawList::build(*run.engine));
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DrawList)->Arg(50)->Arg(500)->Arg(5000);

// One frame of the engine (updates, timed calls) with nothing happening.
void BM_IdleStep(benchmark::State& state) {
    MenuRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) run.engine->step();
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_IdleStep)->Arg(50)->Arg(500)->Arg(5000);

// A frame of the real main menu that shows what the last one showed (the welcome panel up, as on
// a first launch): the engine's step, the draw list, and its comparison with the last one.
void BM_UnchangingMenuFrame(benchmark::State& state) {
    HarnessOptions options;
    options.contentDir = PIPIT_CONTENT_DIR;
    options.assetsDir = PIPIT_ASSETS_DIR;
    options.prefsFile = "/tmp/pipit-bench-unchanging-menu.json";
    std::remove(options.prefsFile.c_str());
    options.keepTraceInMemory = false;
    ClassRegistry registry;
    pipit::registerClasses(registry, pipit::MenuTreeFile::read(options.assetsDir / pipit::MenuTree::kFileName));
    Harness harness(registry, options);
    harness.start();
    harness.wait(5);
    DrawList shown = DrawList::build(harness.engine());
    for (auto _ : state) {
        harness.frames(1);
        DrawList list = DrawList::build(harness.engine());
        if (!(list.items() == shown.items())) shown = std::move(list);
    }
    state.counters["items"] = static_cast<double>(shown.items().size());
}
BENCHMARK(BM_UnchangingMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
