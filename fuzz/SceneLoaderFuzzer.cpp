// SPDX-License-Identifier: GPL-3.0-or-later
// Scene and prefab files, as a broken or hostile content folder would hold them. The input is a
// scene, then up to four prefabs, separated by lines "----"; the scene is "Fuzz", the prefabs
// "Fuzz0" to "Fuzz3", beside the app's own scenes and prefabs. The app, its persistent objects
// (sound banks, music, session) booted in an empty scene, loads "Fuzz" between frames, runs it for
// half a second and leaves it: a file is refused with errors or runs, and nothing it holds crashes
// the engine or the components.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "shell/MenuTree.h"
#include "backend/common/AppSession.h"
#include "backend/common/HeadlessAudioDevice.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Assets.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/os/FileSystem.h"
#include "platform/input/Input.h"
#include "platform/services/HeadlessUrlOpener.h"
#include "platform/services/ReviewServiceNoStore.h"
#include "platform/store/CivilTime.h"
#include "platform/store/DateTimeSource.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

constexpr int kPrefabs = 4;

// Loaded once: the registry, the app's content and a preference file on a memory file system.
// The running app (its persistent objects booted) is made again every few hundred inputs, so that
// what it records (the sounds played) stays small; in between, the persistent objects carry their
// state from one input to the next, as they do across scene loads in the app.
struct World {
    static constexpr int kInputsPerApp = 500;

    ClassRegistry registry;
    AppConfig config;
    AssetCatalog assets;
    SceneLibrary scenes;
    Log storeLog;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<HeadlessAudioDevice> audio;
    std::unique_ptr<HeadlessUrlOpener> urls;
    std::unique_ptr<DateTimeSource> dates;
    ReviewServiceNoStore reviews;
    Input input;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<UiSystem> ui;
    int inputs = 0;

    World() {
        pipit::registerClasses(registry, pipit::MenuTreeFile::read(std::filesystem::path(PIPIT_ASSETS_DIR) / pipit::MenuTree::kFileName));
        config.load(std::filesystem::path(PIPIT_CONTENT_DIR) / "app.json");
        assets.load(PIPIT_ASSETS_DIR);
        for (const std::filesystem::path dir : {PIPIT_CONTENT_DIR, PIPIT_ASSETS_DIR}) {
            scenes.addSceneDir(dir / "scenes");
            scenes.addPrefabDir(dir / "prefabs");
        }
        scenes.addScene("FuzzStart", R"({"objects": []})");
        const std::filesystem::path shm = "/dev/shm";
        const auto dir = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                         ("pipit-fuzz-" + std::to_string(FileSystem::processId()));
        prefs = std::make_unique<PreferenceStore>(dir / "preferences.json", storeLog);
    }

    Engine& app() {
        if (inputs++ % kInputsPerApp == 0) {
            ui.reset();
            engine.reset();
            audio = std::make_unique<HeadlessAudioDevice>();
            urls = std::make_unique<HeadlessUrlOpener>();
            dates = std::make_unique<DateTimeSource>(DateTimeSource::fixedStart(*CivilTime::parse("2025-03-10T09:00:00")));
            engine = std::make_unique<Engine>(registry, assets, scenes,
                                              EngineServices{prefs.get(), audio.get(), urls.get(), dates.get(), &config, &reviews, &input});
            ui = std::make_unique<UiSystem>(*engine);
            engine->setInputPhase([this] { ui->processInput(pointerOf(input)); });
            FUZZ_CHECK(engine->boot(config.persistent, "FuzzStart"));
        }
        return *engine;
    }
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < kPrefabs) {
        const size_t at = text.find("\n----\n", start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + 6;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const auto parts = split(std::string(reinterpret_cast<const char*>(data), size));
    world.scenes.addScene("Fuzz", parts[0]);
    for (int i = 0; i < kPrefabs; ++i)
        world.scenes.addPrefab("Fuzz" + std::to_string(i), i + 1 < static_cast<int>(parts.size()) ? parts[i + 1] : "{}");
    Engine& engine = world.app();
    engine.loadScene("Fuzz");
    for (int frame = 0; frame < 30; ++frame) engine.step();
    engine.loadScene("FuzzStart");
    engine.step();
    FUZZ_CHECK(engine.activeSceneName() == "FuzzStart");
    return 0;
}
