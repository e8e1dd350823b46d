// Benchmarks of the engine's hot spots: running timed calls, and building a large scene from its file.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/ClassList.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/core/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneLibrary.h"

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

}  // namespace
