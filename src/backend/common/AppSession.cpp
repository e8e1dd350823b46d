// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/common/AppSession.h"

#include "platform/core/SceneBuilder.h"
#include "platform/store/DateTimeSource.h"
#include "platform/store/PreferenceStore.h"

namespace platform {

namespace {

// Builds an engine from the content and assets directories, gives it its clock, preferences, input
// and UI, and boots the first scene. Loading collects its problems as text instead of throwing;
// applyPreferences() logs them for a running session, while checkContent() returns them without
// starting one. The calls go in order: construct, useAudio() if the sound device comes late,
// applyPreferences(), then boot(), which releases the log held since construction.
std::unique_ptr<DateTimeSource> makeDates(const std::string& now) {
    if (now.empty()) return std::make_unique<DateTimeSource>(DateTimeSource::systemClock());
    auto start = CivilTime::parse(now);
    // A date that does not parse ends the construction of the session; it does not fall back to
    // the system clock.
    if (!start) throw SessionError("--now '" + now + "' is not a date and time of the form YYYY-MM-DDTHH:MM:SS");
    return std::make_unique<DateTimeSource>(DateTimeSource::fixedStart(*start));
}

// Why a directory cannot be read, or empty when it can.
std::string unreadableDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    // Opening the directory is the test: with an error code it reports a missing path, a plain
    // file or a refused permission without throwing. An empty directory counts as readable.
    std::filesystem::directory_iterator probe(dir, ec);
    return ec ? ec.message() : std::string();
}

// An empty path skips its half, so a session without a content directory keeps the defaults of
// AppConfig. A failure in one half does not stop the other.
void loadContent(const SessionOptions& options, AppConfig& config, AssetCatalog& assets, SceneLibrary& scenes,
                 std::vector<std::string>& problems) {
    if (!options.contentDir.empty()) {
        // An unreadable directory gives one clear problem here, and app.json and the scenes in it
        // are not tried.
        if (auto why = unreadableDirectory(options.contentDir); !why.empty()) {
            problems.push_back("the content directory " + options.contentDir.string() + " cannot be read: " + why);
        } else {
            // A bad app.json is noted, but the scene and prefab directories are still added.
            if (auto error = config.load(options.contentDir / "app.json"); !error.empty()) problems.push_back(error);
            scenes.addSceneDir(options.contentDir / "scenes");
            scenes.addPrefabDir(options.contentDir / "prefabs");
        }
    }
    if (!options.assetsDir.empty()) {
        if (auto error = assets.load(options.assetsDir); !error.empty()) problems.push_back(error);
        // Scenes and prefabs the content build makes from the catalog (topic decks, sound banks).
        scenes.addSceneDir(options.assetsDir / "scenes");
        scenes.addPrefabDir(options.assetsDir / "prefabs");
    }
}

}  // namespace

PointerFrame pointerOf(const Input& input) {
    return {input.pointerPosition(), input.pointerPressed(), input.pointerHeld(), input.pointerReleased(), input.wheel()};
}

AppSession::AppSession(const ClassRegistry& registry, const SessionOptions& options, AudioDevice* audio,
                       UrlOpener* urls, ReviewService* reviews) {
    loadContent(options, config_, assets_, scenes_, problems_);
    dates_ = makeDates(options.now);
    EngineServices services;
    if (audio) ducking_ = std::make_unique<DuckingAudioDevice>(*audio);
    // Null when no device was passed in; useAudio() can supply one later.
    services.audio = ducking_.get();
    services.urls = urls;
    services.dates = dates_.get();
    services.config = &config_;
    // Falls back to noStore_, so this service is not null even when the caller passes none.
    services.reviews = reviews ? reviews : &noStore_;
    services.input = &input_;
    engine_ = std::make_unique<Engine>(registry, assets_, scenes_, services);
    // Whoever runs the session attaches its outputs before booting; until then lines are kept.
    engine_->log().hold();
    engine_->random().seed(options.seed);
    engine_->screen().resize(options.screenWidth, options.screenHeight);
    if (options.safeArea) engine_->screen().safeArea = *options.safeArea;
    engine_->setFrameHook([this](double time) { dates_->setElapsed(time); });

    // The store writes to the engine's log, so it is made after the engine and its pointer joins
    // the services only now.
    prefs_ = std::make_unique<PreferenceStore>(
        options.prefsFile.empty() ? PreferenceStore::defaultPath() : options.prefsFile, engine_->log());
    prefs_->setWriteObserver([this](const std::string& key, const nlohmann::json& value) {
        // The check comes first so that no JSON is built while the trace is off.
        if (engine_->trace().enabled()) engine_->trace().emit("pref", {{"key", key}, {"value", value}});
    });
    engine_->services().prefs = prefs_.get();

    ui_ = std::make_unique<UiSystem>(*engine_);
    // The pointer state is read when the input phase runs, not when this is set up.
    engine_->setInputPhase([this] { ui_->processInput(pointerOf(input_)); });
}

AppSession::~AppSession() {
    // A session that ends before boot() still holds its log lines, so they are let out while the
    // engine exists.
    engine_->log().release();
    // Components' onDestroy still reaches the store and the devices, so the engine goes first.
    engine_.reset();
}

void AppSession::useAudio(AudioDevice& audio) {
    // This assignment destroys any earlier wrapper, so the services must get the new pointer
    // before anything else uses the audio.
    ducking_ = std::make_unique<DuckingAudioDevice>(audio);
    engine_->services().audio = ducking_.get();
}

void AppSession::applyPreferences(const SessionOptions& options) {
    // Problems found while loading do not stop the launch by themselves; boot() throws only if the
    // first scene is missing or fails.
    for (const auto& p : problems_) engine_->log().error(p);
    // Forced values go through the ordinary setters, after the engine and the store exist and
    // before a component can read them.
    for (const auto& [key, value] : options.prefInts) prefs_->setInt(key, value);
    for (const auto& [key, value] : options.prefTexts) prefs_->setString(key, value);
}

void AppSession::boot(const std::string& scene) {
    // Released before the checks, so the logged content problems come out even when one of the
    // throws below ends the launch.
    engine_->log().release();
    // A scene passed in wins over launchScene, which is used only for an empty name.
    const std::string first = scene.empty() ? config_.launchScene : scene;
    if (first.empty()) throw SessionError("no scene to start with: app.json names no launchScene");
    if (!scenes_.scene(first)) throw SessionError("no scene named '" + first + "'");
    if (!engine_->boot(config_.persistent, first)) throw SessionError("scene '" + first + "' could not be loaded");
}

std::vector<std::string> AppSession::checkContent(const ClassRegistry& registry, const SessionOptions& options) {
    std::vector<std::string> problems;
    AppConfig config;
    AssetCatalog assets;
    SceneLibrary scenes;
    loadContent(options, config, assets, scenes, problems);
    // The engine gets the config but null for the four services before it, which is enough for
    // building without waking.
    Engine engine(registry, assets, scenes, EngineServices{nullptr, nullptr, nullptr, nullptr, &config});
    // Builds only: nothing wakes, so no component runs and nothing is stored.
    auto collect = [&](SceneBuilder::Result result) {
        problems.insert(problems.end(), result.errors.begin(), result.errors.end());
        // Warnings count as problems here, just like errors.
        problems.insert(problems.end(), result.warnings.begin(), result.warnings.end());
        // Each build's roots are discarded before the next build, so the scenes do not pile up in
        // the engine.
        for (auto* root : result.roots) engine.discard(*root);
    };
    for (const auto& prefab : config.persistent) collect(SceneBuilder(engine, scenes).checkingFiles().buildPrefab(prefab.name, nullptr));
    if (!config.launchScene.empty() && !scenes.scene(config.launchScene))
        problems.push_back("app.json: launchScene '" + config.launchScene + "' is no scene");
    // Goes through every scene the library lists, including those that the launch scene never
    // leads to.
    for (const auto& name : scenes.sceneNames()) collect(SceneBuilder(engine, scenes).checkingFiles().buildScene(name));
    return problems;
}

}  // namespace platform
