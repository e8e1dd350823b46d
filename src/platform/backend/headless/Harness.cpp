/*
 * Runs the engine without a window or sound card and drives it by hand, one fixed frame at a time.
 * The constructor loads the content, builds the headless devices, the engine, the preference store
 * and the UI, and joins them through raw pointers and callbacks. The input methods change a shared
 * pointer state and step a frame so that the engine sees it, starting the app first if nothing
 * has. Lookups that fail throw HarnessError, while inspect and objectState return JSON and also
 * put it in the trace. finish() writes the sound and flushes the trace, and checkContent builds
 * the content on an engine of its own.
 */
#include "platform/backend/headless/Harness.h"

#include <cmath>

#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/SceneBuilder.h"
#include "platform/services/HeadlessUrlOpener.h"
#include "platform/store/DateTimeSource.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

nlohmann::json vec(Vec3 v) { return {v.x, v.y, v.z}; }

// An empty text selects the system clock. A given time becomes a fixed start, which the frame hook
// set in the constructor moves on with the engine's time, so a run's dates need not depend on the
// day it is made.
std::unique_ptr<DateTimeSource> makeDates(const std::string& now) {
    if (now.empty()) return std::make_unique<DateTimeSource>(DateTimeSource::systemClock());
    auto start = CivilTime::parse(now);
    if (!start) throw HarnessError("--now '" + now + "' is not a date and time of the form YYYY-MM-DDTHH:MM:SS");
    return std::make_unique<DateTimeSource>(DateTimeSource::fixedStart(*start));
}

// Problems are collected, not thrown, because the two callers treat them differently: the
// constructor logs them once there is an engine, and checkContent returns them. An empty directory
// option skips that source altogether.
void loadContent(const HarnessOptions& options, AppConfig& config, AssetCatalog& assets, SceneLibrary& scenes,
                 std::vector<std::string>& problems) {
    if (!options.contentDir.empty()) {
        if (auto error = config.load(options.contentDir / "app.json"); !error.empty()) problems.push_back(error);
        scenes.addSceneDir(options.contentDir / "scenes");
        scenes.addPrefabDir(options.contentDir / "prefabs");
    }
    if (!options.assetsDir.empty()) {
        if (auto error = assets.load(options.assetsDir); !error.empty()) problems.push_back(error);
        // Scenes and prefabs the content build makes from the catalog (topic decks, sound banks).
        scenes.addSceneDir(options.assetsDir / "scenes");
        scenes.addPrefabDir(options.assetsDir / "prefabs");
    }
}

}  // namespace

Harness::Harness(const ClassRegistry& registry, HarnessOptions options)
    : registry_(registry), options_(std::move(options)) {
    std::vector<std::string> problems;
    loadContent(options_, config_, assets_, scenes_, problems);
    audio_ = std::make_unique<HeadlessAudioDevice>();
    urls_ = std::make_unique<HeadlessUrlOpener>();
    dates_ = makeDates(options_.now);
    // The engine gets bare pointers to the devices, dates and config, so these are made before it
    // and must outlive it. The preference store is added to the services further down, since it
    // needs the engine's log to be built.
    engine_ = std::make_unique<Engine>(registry_, assets_, scenes_,
                                       EngineServices{nullptr, audio_.get(), urls_.get(), dates_.get(), &config_});
    urls_->attach(*engine_);
    // Seed, screen size and safe area are settled here, before start() boots a scene, so the first
    // scene is already built with them.
    engine_->random().seed(options_.seed);
    engine_->screen().resize(options_.screenWidth, options_.screenHeight);
    if (options_.safeArea) engine_->screen().safeArea = *options_.safeArea;

    if (!options_.traceFile.empty()) {
        traceOut_ = std::make_unique<std::ofstream>(options_.traceFile);
        if (!*traceOut_) throw HarnessError("cannot write the trace to " + options_.traceFile.string());
        engine_->trace().addSink([this](const nlohmann::json& e) {
            // Texts from outside (log lines, file names) may hold bytes that are not UTF-8.
            *traceOut_ << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        });
    }
    if (options_.keepTraceInMemory)
        engine_->trace().addSink([this](const nlohmann::json& e) { events_.push_back(e); });
    // The problems waited for the engine's log, and are written after the trace sinks above have
    // been attached.
    for (const auto& p : problems) engine_->log().error(p);

    prefs_ = std::make_unique<PreferenceStore>(
        options_.prefsFile.empty() ? PreferenceStore::defaultPath() : options_.prefsFile, engine_->log());
    prefs_->setWriteObserver([this](const std::string& key, const nlohmann::json& value) {
        if (engine_->trace().enabled()) engine_->trace().emit("pref", {{"key", key}, {"value", value}});
    });
    // The values from the options are set before the store is handed to the services, so no
    // component can reach the store through them and miss these values.
    for (const auto& [key, value] : options_.prefInts) prefs_->setInt(key, value);
    for (const auto& [key, value] : options_.prefTexts) prefs_->setString(key, value);
    engine_->services().prefs = prefs_.get();

    engine_->setFrameHook([this](double time) { dates_->setElapsed(time); });
    ui_ = std::make_unique<UiSystem>(*engine_);
    engine_->setInputPhase([this] { ui_->processInput(); });
}

Harness::~Harness() {
    // Components' onDestroy still reaches the store and the devices, so the engine goes first.
    engine_.reset();
}

// Boots the named scene, or the config's launchScene for an empty name, together with the
// persistent prefabs. It steps no frame itself. The flag is set before the checks, so a second
// call throws even if the first one failed.
void Harness::start(const std::string& scene) {
    if (started_) throw HarnessError("the app has already started");
    started_ = true;
    const std::string first = scene.empty() ? config_.launchScene : scene;
    if (first.empty()) throw HarnessError("no scene to start with: content/app.json names no launchScene");
    if (!scenes_.scene(first)) throw HarnessError("no scene named '" + first + "'");
    if (!engine_->boot(config_.persistent, first)) throw HarnessError("scene '" + first + "' could not be loaded");
}

void Harness::ensureStarted() {
    if (!started_) start();
}

// The pointer state is fed anew before each step. held_ and pointer_ keep their values between
// calls, so a press followed by wait() is a long press at the same point.
void Harness::stepFrame() {
    engine_->input().feedPointer(held_, pointer_);
    engine_->step();
}

void Harness::frames(int count) {
    ensureStarted();
    for (int i = 0; i < count; ++i) stepFrame();
}

// Time is turned into whole frames, rounded to the nearest. If kFrameRate were 60, 0.1 seconds
// would be 6 frames and 0.005 seconds (0.3 of a frame) would run none.
void Harness::wait(double seconds) {
    if (seconds < 0) throw HarnessError("wait needs a time of 0 seconds or more");
    frames(static_cast<int>(std::llround(seconds * Engine::kFrameRate)));
}

SceneObject& Harness::requireObject(const std::string& name) {
    SceneObject* object = engine_->find(name);
    if (!object) throw HarnessError("no active object named '" + name + "'");
    return *object;
}

// Prefers an active object and falls back to the first object of that name in the engine's list,
// so inactive ones can be examined too. requireObject, used for taps and object arguments, accepts
// only what find() returns.
SceneObject& Harness::requireAnyObject(const std::string& name) {
    if (SceneObject* active = engine_->find(name)) return *active;
    for (SceneObject* o : engine_->objects())
        if (o->name() == name) return *o;
    throw HarnessError("no object named '" + name + "'");
}

void Harness::press(Vec2 point) {
    ensureStarted();
    held_ = true;
    pointer_ = point;
    stepFrame();
}

void Harness::move(Vec2 point) {
    ensureStarted();
    pointer_ = point;
    stepFrame();
}

void Harness::release() {
    ensureStarted();
    held_ = false;
    stepFrame();
}

// Scrolling comes first because it can move the object, and the centre must be where the object
// ends up. The tap takes two frames, one with the pointer down and one with it up.
void Harness::tap(const std::string& objectName) {
    ensureStarted();
    SceneObject& object = requireObject(objectName);
    ui_->scrollIntoView(object);
    const Vec2 centre = ui_->screenRectOf(object).center();
    press(centre);
    release();
}

void Harness::swipe(Vec2 from, Vec2 to, double seconds) {
    ensureStarted();
    // At least one step is taken, so a swipe of zero seconds still has a move between press and
    // release. A swipe lasts steps + 2 frames in all.
    const int steps = std::max(1, static_cast<int>(std::llround(seconds * Engine::kFrameRate)));
    press(from);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last fraction exactly 1, so the pointer reaches the end point
        // before the release. Four steps from x = 0 to x = 100 visit 25, 50, 75 and 100.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * f);
    }
    release();
}

// Finds the button by what it does, then goes through tap() with its name, so the operation is set
// off by the same scrolling and pointer frames as a direct tap.
void Harness::tapOperation(const std::string& operation, const std::optional<std::string>& argument) {
    ensureStarted();
    SceneObject* button = ui_->findButtonWithBinding(operation, argument ? &*argument : nullptr);
    if (!button)
        throw HarnessError("no active button is bound to '" + operation + "'" +
                           (argument ? " with '" + *argument + "'" : std::string()));
    tap(button->name());
}

// With no object name, the engine's own search for the class decides which component is used. With
// a name, only that object is looked at, and it may be inactive.
Component& Harness::requireComponent(const std::string& className, const std::string& objectName) {
    const ClassInfo* info = registry_.find(className);
    if (!info) throw HarnessError("no class named '" + className + "'");
    if (objectName.empty()) {
        Component* c = engine_->findComponent(*info);
        if (!c) throw HarnessError("no live " + className);
        return *c;
    }
    SceneObject& object = requireAnyObject(objectName);
    Component* c = object.componentOf(*info);
    if (!c) throw HarnessError("object '" + objectName + "' has no " + className);
    return *c;
}

// Invokes an operation on a component directly, without pointer input and without stepping a
// frame. An argument such as "@Door" passes the active object named Door, other text is passed as
// it is, and a missing argument leaves the default OpArg.
void Harness::call(const std::string& className, const std::string& operation,
                   const std::optional<std::string>& argument) {
    ensureStarted();
    Component& target = requireComponent(className, {});
    const OpInfo* op = target.classInfo().op(operation);
    if (!op) throw HarnessError(className + " has no operation '" + operation + "'");
    OpArg arg;
    if (argument && !argument->empty() && (*argument)[0] == '@') {
        arg = OpArg::ofObject(&requireObject(argument->substr(1)));
    } else if (argument) {
        arg = OpArg::ofText(*argument);
    }
    if (engine_->call(target, operation, arg) != InvokeResult::Ok)
        throw HarnessError(className + "." + operation + " takes " + argKindName(op->arg) + ", not " +
                           argKindName(arg.kind));
}

void Harness::load(const std::string& scene) {
    ensureStarted();
    engine_->loadScene(scene);
    stepFrame();
}

// Reads the component's fields without stepping a frame, so the values are those left by the last
// one. The same JSON goes to the trace when that is enabled.
nlohmann::json Harness::inspect(const std::string& className, const std::string& objectName) {
    ensureStarted();
    Component& c = requireComponent(className, objectName);
    nlohmann::json fields = c.classInfo().inspect(c);
    if (engine_->trace().enabled())
        engine_->trace().emit("inspect", {{"obj", c.object().name()}, {"class", className}, {"fields", fields}});
    return fields;
}

nlohmann::json Harness::objectState(const std::string& objectName) {
    ensureStarted();
    SceneObject& o = requireAnyObject(objectName);
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.components()) components.push_back(c->className());
    nlohmann::json state = {{"obj", o.name()},           {"active", o.activeSelf()},
                            {"activeInHierarchy", o.activeInHierarchy()},
                            {"position", vec(o.position())}, {"rotation", vec(o.rotation())},
                            {"scale", vec(o.scale())},       {"components", components}};
    if (engine_->trace().enabled()) engine_->trace().emit("object", state);
    return state;
}

// Searches the events kept in memory, so the result is empty unless the options asked for
// keepTraceInMemory. Matches come in the order they were emitted.
std::vector<nlohmann::json> Harness::events(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e["ev"] == kind) out.push_back(e);
    return out;
}

// Repeated calls do nothing. The sound file covers the session up to the engine's current time,
// and an error in writing it is logged before the trace is flushed.
void Harness::finish() {
    if (finished_) return;
    finished_ = true;
    if (!options_.audioOut.empty()) {
        if (auto error = audio_->writeWav(options_.audioOut, engine_->clock().time()); !error.empty())
            engine_->log().error(error);
    }
    if (traceOut_) traceOut_->flush();
}

std::vector<std::string> Harness::checkContent(const ClassRegistry& registry, const HarnessOptions& options) {
    std::vector<std::string> problems;
    AppConfig config;
    AssetCatalog assets;
    SceneLibrary scenes;
    loadContent(options, config, assets, scenes, problems);
    HeadlessAudioDevice audio;
    // The engine has no preference store, URL opener or dates here, which is enough because
    // objects are only built. Each build's roots are discarded before the next one starts, so the
    // builds do not pile up.
    Engine engine(registry, assets, scenes, EngineServices{nullptr, &audio, nullptr, nullptr, &config});
    // Builds only: nothing wakes, so no component runs and nothing is stored.
    for (const auto& prefab : config.persistent) {
        SceneBuilder builder(engine, scenes);
        auto result = builder.buildPrefab(prefab.name, nullptr);
        problems.insert(problems.end(), result.errors.begin(), result.errors.end());
        for (auto* root : result.roots) engine.discard(*root);
    }
    if (!config.launchScene.empty() && !scenes.scene(config.launchScene))
        problems.push_back("app.json: launchScene '" + config.launchScene + "' is no scene");
    for (const auto& name : scenes.sceneNames()) {
        SceneBuilder builder(engine, scenes);
        auto result = builder.buildScene(name);
        problems.insert(problems.end(), result.errors.begin(), result.errors.end());
        for (auto* root : result.roots) engine.discard(*root);
    }
    return problems;
}

}  // namespace platform
