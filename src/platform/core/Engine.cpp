// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/core/AppConfig.h"
#include "platform/core/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneLibrary.h"

namespace platform {

namespace {
// Turns a service that was not supplied into an exception naming it, which lets the getters below
// return plain references.
template <class T>
T& require(T* service, const char* what) {
    if (!service) throw std::logic_error(std::string("the engine was started without ") + what);
    return *service;
}
}  // namespace

Engine::Engine(const ClassRegistry& registry, const AssetCatalog& assets, const SceneLibrary& scenes,
               EngineServices services)
    : registry_(registry), assets_(assets), scenes_(scenes), services_(services) {
    // The sink keeps a pointer to this engine, so the engine must stay at one address while its
    // log is in use.
    log_.addSink([this](LogLevel level, const std::string& text) {
        if (trace_.enabled()) trace_.emit("log", {{"level", logLevelName(level)}, {"text", text}});
    });
}

Engine::~Engine() {
    // Components may reach the engine from onDestroy, so tear down while it is still whole.
    for (auto& o : objects_)
        if (o->alive() && !o->parent()) destroyNow(*o);
    // Objects are freed only after the onDestroy calls above, so a component going down can still
    // reach one already destroyed.
    objects_.clear();
}

PreferenceStore& Engine::prefs() const { return require(services_.prefs, "a preference store"); }
AudioDevice& Engine::audio() const { return require(services_.audio, "an audio device"); }
UrlOpener& Engine::urls() const { return require(services_.urls, "a URL opener"); }
DateTimeSource& Engine::dates() const { return require(services_.dates, "a date and time source"); }

ReviewService& Engine::reviews() const { return require(services_.reviews, "a review service"); }
Input& Engine::input() const { return require(services_.input, "pointer input"); }

// A missing configuration gives an empty string, where the services above throw.
std::string Engine::setting(const std::string& key) const {
    return services_.config ? services_.config->setting(key) : std::string();
}

// Ids rise with each object and new objects join the end of the list, so objects_ is in creation
// order. find and the ranking of roots depend on that.
SceneObject& Engine::createObject(const std::string& name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, nextId_++, name);
    object->setParent(parent);
    objects_.push_back(object);
    hierarchyChanged();
    return *object;
}

void Engine::destroyNow(SceneObject& object) {
    if (!object.alive_) return;
    // Cleared before anything else runs, so an onDestroy that destroys this object again returns
    // at the check above instead of recursing.
    object.alive_ = false;
    ++layoutVersion_;
    // Children go before the parent's own components, so their onDestroy runs first. The loop
    // walks a copy because an onDestroy may change the list of children.
    for (auto* child : std::vector<SceneObject*>(object.children_)) destroyNow(*child);
    for (auto& component : object.components_) {
        scheduler_.cancelAll(*component);
        std::erase(toStart_, component.get());
        if (component->awoken_) component->onDestroy();
        // onDestroy may schedule again; nothing of a dead component may run.
        scheduler_.cancelAll(*component);
    }
    // The object is only marked dead here. Its memory stays until cleanup, so pointers held by a
    // running frame remain valid.
    needsCleanup_ = true;
}

// Besides what destroyNow does, this traces the destruction and takes the object off its parent at
// once. Its children stay attached to it and are freed with it.
void Engine::destroy(SceneObject& object) {
    if (!object.alive()) return;
    if (trace_.enabled()) trace_.emit("destroy", {{"obj", object.name()}});
    destroyNow(object);
    object.setParent(nullptr);
}

// Unlike destroyNow, this runs no onDestroy, cancels no timed calls and leaves the start queue
// alone, so it fits only objects whose components were never woken.
void Engine::discard(SceneObject& object) {
    object.alive_ = false;
    ++layoutVersion_;
    // Each child leaves this list as it is discarded, so take them from the back.
    while (!object.children_.empty()) discard(*object.children_.back());
    object.setParent(nullptr);
    needsCleanup_ = true;
}

// Of several active objects with the name, the oldest is returned. Inactive ones are passed over,
// and no match gives null.
SceneObject* Engine::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->alive() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::objects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->alive()) out.push_back(o.get());
    return out;
}

Component* Engine::findComponent(const ClassInfo& info) const {
    // The first in creation order of the objects, then in the object's own order.
    Component* first = nullptr;
    // The index lists components in the order they were attached, which need not follow the age of
    // their objects. If object 7 got its component before object 3 did, the one on object 3 must
    // still win, so the whole list is compared.
    for (Component* c : index_.of(info.type())) {
        const SceneObject& o = c->object();
        if (!o.alive() || !o.activeInHierarchy()) continue;
        if (!first || o.id() < first->object().id() || (o.id() == first->object().id() && c->serial() < first->serial()))
            first = c;
    }
    return first;
}

void Engine::placementChanged(SceneObject& object) {
    // The flag keeps an object in the list once however often it moves between two calls of
    // takePlaced, which clears it so that later moves are noted again.
    if (object.placementNoted_) return;
    object.placementNoted_ = true;
    placed_.push_back(&object);
}

std::vector<SceneObject*> Engine::takePlaced() const {
    for (SceneObject* o : placed_) o->placementNoted_ = false;
    return std::exchange(placed_, {});
}

void Engine::componentAttached(Component& component) {
    // The serial must be set before the index sees the component, since the index sorts updating
    // components of one object by it.
    component.serial_ = nextSerial_++;
    ++layoutVersion_;
    index_.add(component);
}

// Numbers the live hierarchy depth first, with one counter running across all roots. Root A with
// children B and C, followed by root D, gives A 0, B 1, C 2 and D 3. The raised version tells
// drawOrder that its sorted list is out of date.
void Engine::refreshRanks() const {
    if (!ranksStale_) return;
    ranksStale_ = false;
    ++ranksVersion_;
    uint64_t next = 0;
    std::vector<SceneObject*> stack;
    for (const auto& root : objects_) {
        if (!root->alive() || root->parent()) continue;
        stack.push_back(root.get());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->rank_ = next++;
            // Pushed in reverse because the stack hands back the last one first: the first child
            // must be popped, and numbered, before its siblings.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
        }
    }
}

template <class Entry, class ComponentOf>
void Engine::sortInDrawOrder(std::vector<Entry>& entries, ComponentOf componentOf) const {
    // Ranks are brought up to date before sorting. Components of one object share a rank and
    // differ by serial, so the order is fully determined even though std::sort is not stable.
    refreshRanks();
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const Component &x = componentOf(a), &y = componentOf(b);
        if (x.object().rank_ != y.object().rank_) return x.object().rank_ < y.object().rank_;
        return x.serial() < y.serial();
    });
}

std::vector<Component*> Engine::activeComponents(std::type_index type) const {
    std::vector<Component*> out;
    for (Component* c : index_.of(type))
        if (c->object().alive() && c->object().activeInHierarchy()) out.push_back(c);
    sortInDrawOrder(out, [](Component* c) -> const Component& { return *c; });
    return out;
}

void Engine::beginDrawPass() const {
    // Shared by all engines in the process and atomic, so two engines, even on different threads,
    // do not get the same pass number. The first is 1.
    static std::atomic<uint64_t> passes{0};
    drawPass_ = ++passes;
}

// Includes components on inactive objects and keeps the order of attachment, unlike
// activeComponents.
std::vector<Component*> Engine::liveComponents(std::type_index type) const {
    std::vector<Component*> out;
    for (Component* c : index_.of(type))
        if (c->object().alive()) out.push_back(c);
    return out;
}

const std::vector<ComponentIndex::DrawEntry>& Engine::drawOrder() const {
    refreshRanks();
    // Sorting is repeated only when the set of drawing components or the ranks have changed.
    // Activity is not part of the cached list, so the callers test it each time.
    if (drawOrderOf_ != index_.drawingVersion() || drawOrderRanks_ != ranksVersion_) {
        drawOrder_ = index_.drawing();
        std::erase_if(drawOrder_, [](const ComponentIndex::DrawEntry& e) { return !e.component->object().alive(); });
        sortInDrawOrder(drawOrder_, [](const ComponentIndex::DrawEntry& e) -> const Component& { return *e.component; });
        drawOrderOf_ = index_.drawingVersion();
        drawOrderRanks_ = ranksVersion_;
    }
    return drawOrder_;
}

std::vector<const Drawable*> Engine::activeDrawables() const {
    const auto& order = drawOrder();
    std::vector<const Drawable*> out;
    out.reserve(order.size());
    for (const auto& e : order)
        if (e.component->object().alive() && e.component->object().activeInHierarchy()) out.push_back(e.drawable);
    return out;
}

std::vector<Component*> Engine::activeDrawingComponents() const {
    const auto& order = drawOrder();
    std::vector<Component*> out;
    out.reserve(order.size());
    for (const auto& e : order)
        if (e.component->object().alive() && e.component->object().activeInHierarchy()) out.push_back(e.component);
    return out;
}

void Engine::wake(SceneObject& root) {
    if (!root.alive() || !root.activeInHierarchy()) return;
    // The size is read again each round and the component fetched by index, so one that awake
    // attaches to this object is woken too and a reallocated list does no harm.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component* c = root.components_[i].get();
        if (c->awoken_) continue;
        c->awoken_ = true;
        // Queued before awake runs: if awake destroys the object, destroyNow finds the entry and
        // takes it out.
        toStart_.push_back(c);
        c->awake();
        // An object destroyed while waking wakes no further component.
        if (!root.alive()) return;
    }
    for (auto* child : std::vector<SceneObject*>(root.children_)) wake(*child);
}

void Engine::objectActivated(SceneObject& object) {
    for (auto& routine : routines_) routine.endIfWithin(object);
    wake(object);
    // Only what lies within the object became active; started components of an object that
    // comes back need no second start.
    if (object.alive() && object.activeInHierarchy()) queueStarts(object);
}

// runStarts drops queued components whose object is inactive, so they must be queued again when
// the object comes back. Testing activeSelf is enough on the way down, because the caller has
// checked the ancestors. The search keeps a component from being queued twice.
void Engine::queueStarts(SceneObject& object) {
    if (!object.alive() || !object.activeSelf()) return;
    for (auto& c : object.components_)
        if (c->awoken_ && !c->started_ && std::find(toStart_.begin(), toStart_.end(), c.get()) == toStart_.end())
            toStart_.push_back(c.get());
    for (auto* child : object.children_) queueStarts(*child);
}

void Engine::runStarts() {
    // A start may wake further components. They land in the emptied queue and are started by
    // another round of this same call.
    while (!toStart_.empty()) {
        auto batch = std::move(toStart_);
        toStart_.clear();
        for (auto* c : batch) {
            // Objects destroyed during this batch are freed only at cleanup, so the check is safe.
            if (!c->object_->alive() || !c->object_->activeInHierarchy() || c->started_) continue;
            // Set before the call, so a start that switches its object off and on again does not
            // get queued a second time.
            c->started_ = true;
            c->start();
        }
    }
}

InvokeResult Engine::call(Component& target, const std::string& operation, const OpArg& arg) {
    const InvokeResult result = target.classInfo().invoke(target, operation, arg);
    if (result == InvokeResult::NoSuchOperation)
        log_.error(target.className() + " has no operation '" + operation + "'");
    else if (result == InvokeResult::WrongArgument)
        log_.error(target.className() + "." + operation + " does not take " + argKindName(arg.kind));
    return result;
}

// Returns null, with the errors logged, if the prefab cannot be built. On success awake has run by
// the time this returns, while start waits for the next runStarts.
SceneObject* Engine::instantiate(const PrefabRef& prefab, SceneObject* parent, Vec3 position) {
    SceneBuilder builder(*this, scenes_);
    auto result = builder.buildPrefab(prefab.name, parent);
    if (!result.ok()) {
        for (const auto& e : result.errors) log_.error(e);
        return nullptr;
    }
    SceneObject* root = result.objects.front();
    // Placed before waking, so awake already sees the requested position. The prefab's own scale
    // is kept.
    root->placeLocal(position, {}, root->scale());
    if (trace_.enabled()) trace_.emit("spawn", {{"obj", root->name()}});
    wake(*root);
    return root;
}

void Engine::startRoutine(Component& owner, Routine routine) {
    if (!owner.object().activeInHierarchy()) {
        log_.error(owner.className() + " cannot start a routine on the inactive object '" + owner.object().name() + "'");
        return;
    }
    // The routine begins at once, within this call. It is kept for later frames only if begin
    // returns true.
    if (routine.begin(owner)) routines_.push_back(std::move(routine));
}

void Engine::resumeRoutines() {
    // Routines started while these resume wait for the next frame.
    auto it = routines_.begin();
    // The count is fixed beforehand. With three routines of which the second ends, advance is
    // called three times and two remain; one appended meanwhile lies beyond the count.
    for (size_t count = routines_.size(); count > 0; --count) it = it->advance() ? std::next(it) : routines_.erase(it);
}

void Engine::loadScene(const std::string& name) {
    if (trace_.enabled()) trace_.emit("load", {{"name", name}});
    // Only noted here: step loads the scene after the frame's updates, timed calls and routines. A
    // second request in the same frame replaces the first.
    pendingLoad_ = name;
}

bool Engine::createScene(const std::string& name) {
    if (!scenes_.scene(name)) {
        log_.error("no scene named '" + name + "'" +
                   (activeScene_.empty() ? std::string() : "; staying in '" + activeScene_ + "'"));
        return false;
    }
    SceneBuilder builder(*this, scenes_);
    // The new scene is built while the old one still stands, so an error can return early and
    // leave the old scene running.
    auto result = builder.buildScene(name);
    if (!result.ok()) {
        for (const auto& e : result.errors) log_.error(e);
        log_.error("scene '" + name + "' has errors and was not loaded");
        return false;
    }
    for (const auto& w : result.warnings) log_.warning(w);
    // The old scene goes, with its timed calls; persistent objects move across.
    for (auto& o : std::vector<std::shared_ptr<SceneObject>>(objects_)) {
        if (!o->alive() || o->parent() || o->surviveLoads()) continue;
        // The new roots are already among the engine's objects and must be spared. Only roots are
        // examined, since children go or stay with them.
        if (std::find(result.roots.begin(), result.roots.end(), o.get()) != result.roots.end()) continue;
        destroyNow(*o);
    }
    // Old objects leave the index and are freed before the new ones wake, so an awake that looks
    // up components does not meet them.
    cleanup();
    activeScene_ = name;
    for (auto* root : result.roots) wake(*root);
    if (services_.audio) services_.audio->sceneReady(*this);
    runStarts();
    if (trace_.enabled()) trace_.emit("scene", {{"name", name}});
    return true;
}

bool Engine::boot(const std::vector<PrefabRef>& persistent, const std::string& firstScene) {
    // Sets the clock to frame 0 before any awake can read it.
    clock_.beginFrame(0, 0, 1.0 / kFrameRate);
    std::vector<SceneObject*> roots;
    for (const auto& prefab : persistent) {
        SceneBuilder builder(*this, scenes_);
        auto result = builder.buildPrefab(prefab.name, nullptr);
        for (const auto& e : result.errors) log_.error(e);
        if (!result.ok()) return false;
        result.objects.front()->markSurviveLoads();
        roots.push_back(result.objects.front());
    }
    // Waking waits until every persistent prefab is built, so the awake of one can find the
    // objects of another.
    for (auto* root : roots) wake(*root);
    return createScene(firstScene);
}

void Engine::step() {
    // Computed from the frame number rather than by adding up deltas, so rounding errors do not
    // accumulate. At 60 frames a second, frame 90 is at 1.5 seconds.
    const double time = static_cast<double>(frame_) / kFrameRate;
    clock_.beginFrame(frame_, time, 1.0 / kFrameRate);
    if (frameHook_) frameHook_(time);
    if (services_.audio) services_.audio->advance(time);
    if (inputPhase_) inputPhase_();
    runStarts();
    // Only classes with an update of their own; an object's activity is read once, before its
    // first component updates. Nothing is freed before cleanup, so the pointers hold.
    const SceneObject* current = nullptr;
    bool active = false;
    // A copy, because an update may attach components and change the index's list; those wait for
    // the next frame. The list groups components by object, so comparing with the previous object
    // is enough to notice a new one.
    for (Component* c : std::vector<Component*>(index_.updating())) {
        const SceneObject& o = c->object();
        if (&o != current) {
            current = &o;
            active = o.alive() && o.activeInHierarchy();
        }
        // Life is tested again for each component, activity is not: if the first component
        // switches its object off, the second still updates this frame, but if it destroys the
        // object, the second does not.
        if (active && o.alive() && c->started_) c->update();
    }
    scheduler_.runDue(
        time,
        [this](double t) {
            // Sounds started by a call play from the call's own time, as the trace says.
            clock_.setTime(t);
            if (services_.audio) services_.audio->advance(t);
        },
        [this](Component& target, const std::string& operation) { call(target, operation, OpArg::none()); });
    resumeRoutines();
    if (pendingLoad_) {
        auto name = std::move(*pendingLoad_);
        // Emptied before the scene is created, so a loadScene made from an awake or start of the
        // new scene is kept for the next frame.
        pendingLoad_.reset();
        createScene(name);
    }
    cleanup();
    ++frame_;
}

void Engine::requestQuit() {
    // Repeated requests are traced once.
    if (!quitRequested_ && trace_.enabled()) trace_.emit("quit");
    quitRequested_ = true;
}

// Counts the coming frames that would have nothing to run. Pending starts, routines, a scene load,
// busy audio or one active component that is not idle makes it 0.
int64_t Engine::quietFrames() const {
    if (!toStart_.empty() || !routines_.empty() || pendingLoad_) return 0;
    if (services_.audio && !services_.audio->idle()) return 0;
    for (const Component* c : index_.updating()) {
        const SceneObject& o = c->object();
        if (c->started_ && o.alive() && o.activeInHierarchy() && !c->idle()) return 0;
    }
    const double due = scheduler_.nextDue();
    // With no timed call waiting, the answer is as large as it can be without frame_ plus the
    // count overflowing.
    if (due == std::numeric_limits<double>::infinity()) return std::numeric_limits<int64_t>::max() - frame_;
    // Frame k runs the calls due at or before k / 60: the first to run one is quiet no more.
    auto k = static_cast<int64_t>(std::ceil(due * kFrameRate));
    while (k > 0 && static_cast<double>(k - 1) / kFrameRate >= due) --k;
    while (static_cast<double>(k) / kFrameRate < due) ++k;
    // A call due at 0.5 seconds belongs to frame 30. If frame 10 is next, the result is 20: frames
    // 10 to 29 are quiet. A call already overdue would give a negative number, hence the floor of
    // 0.
    return std::max<int64_t>(0, k - frame_);
}

int64_t Engine::skipQuietFrames(int64_t count) {
    // A negative count is treated as 0, and the skip never reaches past the frame that has work.
    const int64_t skipped = std::clamp<int64_t>(quietFrames(), 0, std::max<int64_t>(0, count));
    if (skipped == 0) return 0;
    frame_ += skipped;
    // Where the last of them leaves the clock, the date and the sound, as if it had run.
    const int64_t last = frame_ - 1;
    const double time = static_cast<double>(last) / kFrameRate;
    clock_.beginFrame(last, time, 1.0 / kFrameRate);
    if (frameHook_) frameHook_(time);
    if (services_.audio) services_.audio->advance(time);
    return skipped;
}

void Engine::cleanup() {
    if (!needsCleanup_) return;
    needsCleanup_ = false;
    index_.compact();  // before the objects, and their components, are freed
    // This list holds plain pointers and the test reads through them, so dead objects must leave
    // it before the next line frees them.
    std::erase_if(placed_, [](const SceneObject* o) { return !o->alive(); });
    std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& o) { return !o->alive(); });
}

}  // namespace platform
