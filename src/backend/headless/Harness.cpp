// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/headless/Harness.h"

#include <cmath>

#include "backend/common/HeadlessAudioDevice.h"
#include "platform/core/Component.h"
#include "platform/services/HeadlessUrlOpener.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {
nlohmann::json vec(Vec3 v) { return {v.x, v.y, v.z}; }

int framesOf(const char* step, double seconds) {
    // The range is checked before the conversion: the longest time, 604800 seconds at 60 frames a
    // second, is 36288000 frames, which fits an int.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > Harness::kMaxWaitSeconds)
        throw HarnessError(std::string(step) + " needs a time from 0 to " +
                           std::to_string(static_cast<int64_t>(Harness::kMaxWaitSeconds)) + " seconds");
    // Rounds to the nearest frame, so at 60 frames a second 0.01 seconds (0.6) is one frame and
    // 0.005 seconds (0.3) is none.
    return static_cast<int>(std::llround(seconds * Engine::kFrameRate));
}

Vec2 finite(const char* step, Vec2 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) throw HarnessError(std::string(step) + " needs a finite point");
    return point;
}
}  // namespace

Harness::Harness(const ClassRegistry& registry, HarnessOptions options)
    : registry_(registry), options_(std::move(options)) {
    // What sounded is kept for --audio-out and for tests; a long run keeps nothing it need not.
    audio_ = std::make_unique<HeadlessAudioDevice>(!options_.audioOut.empty() || options_.keepTraceInMemory);
    urls_ = std::make_unique<HeadlessUrlOpener>();
    // The session is given plain pointers to the audio device and the URL opener, so both are made
    // first; attaching the opener has to wait for the engine, which comes with the session.
    session_ = std::make_unique<AppSession>(registry_, options_, audio_.get(), urls_.get());
    Engine& engine = session_->engine();
    urls_->attach(engine);
    if (!options_.traceFile.empty()) {
        traceOut_ = std::make_unique<std::ofstream>(options_.traceFile);
        if (!*traceOut_) throw HarnessError("cannot write the trace to " + options_.traceFile.string());
        // The sink captures this harness and writes through traceOut_, so both must be there for
        // as long as the engine may trace.
        engine.trace().addSink([this](const nlohmann::json& e) {
            // Texts from outside (log lines, file names) may hold bytes that are not UTF-8.
            *traceOut_ << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        });
    }
    // The audio is written at the end; a place it cannot go is refused before anything runs.
    if (!options_.audioOut.empty() && !std::ofstream(options_.audioOut, std::ios::binary))
        throw HarnessError("cannot write the audio to " + options_.audioOut.string());
    if (options_.keepTraceInMemory) engine.trace().addSink([this](const nlohmann::json& e) { events_.push_back(e); });
    session_->applyPreferences(options_);
}

// Members are destroyed in reverse order of declaration, so without the reset the trace stream and
// events_, declared after session_, would go before the session whose sinks still write to them.
Harness::~Harness() {
    // The session's components still reach the devices while they go.
    session_.reset();
}

void Harness::start(const std::string& scene) {
    if (started_) throw HarnessError("the app has already started");
    // Set before the boot, so a boot that throws still counts as started: later steps do not boot
    // again and a second start is refused.
    started_ = true;
    session_->boot(scene);
}

// Lets a script without a start step boot the launch scene at its first step; a start that comes
// after such a step is refused.
void Harness::ensureStarted() {
    if (!started_) start();
}

void Harness::stepFrame() {
    // Input is fed before the step so that this frame sees it. The held state and the pointer stay
    // for later frames, while the wheel is cleared, so one turn counts once.
    engine().input().feedPointer(held_, pointer_);
    engine().input().feedWheel(wheel_);
    wheel_ = {};
    engine().step();
}

void Harness::frames(int count) {
    ensureStarted();
    for (int i = 0; i < count; ++i) stepFrame();
}

void Harness::wait(double seconds) { frames(framesOf("wait", seconds)); }

SceneObject& Harness::requireObject(const std::string& name) {
    SceneObject* object = engine().find(name);
    if (!object) throw HarnessError("no active object named '" + name + "'");
    return *object;
}

SceneObject& Harness::requireAnyObject(const std::string& name) {
    // An active object wins over an inactive one of the same name; only when find gives nothing is
    // the whole list searched, and its first match is taken.
    if (SceneObject* active = engine().find(name)) return *active;
    for (SceneObject* o : engine().objects())
        if (o->name() == name) return *o;
    throw HarnessError("no object named '" + name + "'");
}

void Harness::press(Vec2 point) {
    ensureStarted();
    held_ = true;
    pointer_ = finite("press", point);
    stepFrame();
}

void Harness::move(Vec2 point) {
    ensureStarted();
    pointer_ = finite("move", point);
    stepFrame();
}

void Harness::wheel(Vec2 point, Vec2 steps) {
    ensureStarted();
    pointer_ = finite("wheel", point);
    wheel_ = finite("wheel", steps);
    stepFrame();
}

void Harness::release() {
    ensureStarted();
    held_ = false;
    stepFrame();
}

void Harness::tap(const std::string& objectName) {
    ensureStarted();
    SceneObject& object = requireObject(objectName);
    // Scrolling can move the object, so its rectangle is read only afterwards. The press and the
    // release then take one frame each.
    ui().scrollIntoView(object);
    const Vec2 centre = ui().screenRectOf(object).center();
    press(centre);
    release();
}

void Harness::swipe(Vec2 from, Vec2 to, double seconds) {
    // Time and both points are checked before the press, so a bad swipe cannot stop halfway with
    // the pointer held. At 60 frames a second 0.5 seconds gives 30 moves, 32 frames with the press
    // and release; 0 seconds still gives one move.
    const int steps = std::max(1, framesOf("swipe", seconds));
    finite("swipe", from);
    finite("swipe", to);
    ensureStarted();
    press(from);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * f);
    }
    release();
}

void Harness::tapOperation(const std::string& operation, const std::optional<std::string>& argument) {
    ensureStarted();
    SceneObject* button = ui().findButtonWithBinding(operation, argument ? &*argument : nullptr);
    if (!button)
        throw HarnessError("no active button is bound to '" + operation + "'" +
                           (argument ? " with '" + *argument + "'" : std::string()));
    tap(button->name());
}

Component& Harness::requireComponent(const std::string& className, const std::string& objectName) {
    const ClassInfo* info = registry_.find(className);
    if (!info) throw HarnessError("no class named '" + className + "'");
    if (objectName.empty()) {
        Component* c = engine().findComponent(*info);
        if (!c) throw HarnessError("no live " + className);
        return *c;
    }
    SceneObject& object = requireAnyObject(objectName);
    Component* c = object.componentOf(*info);
    if (!c) throw HarnessError("object '" + objectName + "' has no " + className);
    return *c;
}

void Harness::call(const std::string& className, const std::string& operation,
                   const std::optional<std::string>& argument) {
    ensureStarted();
    Component& target = requireComponent(className, {});
    // Looked up first so that an unknown name gets its own message; a failed call below is then
    // reported as an argument of the wrong kind.
    const OpInfo* op = target.classInfo().op(operation);
    if (!op) throw HarnessError(className + " has no operation '" + operation + "'");
    OpArg arg;
    // '@Door' passes the active object Door, and 'Door' passes the text. With no argument arg
    // keeps its default; an empty text is passed on as text.
    if (argument && !argument->empty() && (*argument)[0] == '@') {
        arg = OpArg::ofObject(&requireObject(argument->substr(1)));
    } else if (argument) {
        arg = OpArg::ofText(*argument);
    }
    if (engine().call(target, operation, arg) != InvokeResult::Ok)
        throw HarnessError(className + "." + operation + " takes " + argKindName(op->arg) + ", not " +
                           argKindName(arg.kind));
}

void Harness::load(const std::string& scene) {
    ensureStarted();
    engine().loadScene(scene);
    stepFrame();
}

nlohmann::json Harness::inspect(const std::string& className, const std::string& objectName) {
    ensureStarted();
    Component& c = requireComponent(className, objectName);
    nlohmann::json fields = c.classInfo().inspect(c);
    if (engine().trace().enabled())
        engine().trace().emit("inspect", {{"obj", c.object().name()}, {"class", className}, {"fields", fields}});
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
    if (engine().trace().enabled()) engine().trace().emit("object", state);
    return state;
}

const std::vector<nlohmann::json>& Harness::events() const {
    if (!options_.keepTraceInMemory)
        throw HarnessError("the trace is not kept in memory: set keepTraceInMemory to read events");
    return events_;
}

std::vector<nlohmann::json> Harness::events(const std::string& kind) const { return Trace::ofKind(events(), kind); }

bool Harness::finish() {
    // A repeated call gives the first result again and writes nothing.
    if (finished_) return outputsWritten_;
    finished_ = true;
    if (!options_.audioOut.empty()) {
        // writeWav returns the problem as text, empty on success; a failure is logged and the
        // trace below is still flushed.
        if (auto error = audio_->writeWav(options_.audioOut, engine().clock().time()); !error.empty()) {
            engine().log().error(error);
            outputsWritten_ = false;
        }
    }
    // A stream that failed on an earlier write stays failed, so this also catches errors from the
    // middle of the run.
    if (traceOut_ && !traceOut_->flush()) {
        engine().log().error("cannot write the trace to " + options_.traceFile.string());
        outputsWritten_ = false;
    }
    return outputsWritten_;
}

}  // namespace platform
