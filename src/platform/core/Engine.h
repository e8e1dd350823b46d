// SPDX-License-Identifier: GPL-3.0-or-later
// The engine: owns the scene objects and runs the frame loop.
// Frame order: input -> starts -> updates -> due timed calls -> pending scene load -> (drawing,
// by the backend). Exactly one scene is loaded at a time; objects marked to survive loads move
// across. Every service is injectable so a run can be replayed exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/Log.h"
#include "platform/core/PrefabRef.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"

namespace platform {

struct AppConfig;
class AudioDevice;
class DateTimeSource;
class Input;
class PreferenceStore;
class ReviewService;
class SceneLibrary;
class UrlOpener;

// What the engine needs from outside; the backend (headless or window) fills it. The interfaces
// are core's own (AudioDevice, UrlOpener, ReviewService); the rest are the platform's classes,
// which core only points at. A service that is asked for but missing is a logic_error.
struct EngineServices {
    PreferenceStore* prefs = nullptr;
    AudioDevice* audio = nullptr;
    UrlOpener* urls = nullptr;
    DateTimeSource* dates = nullptr;
    const AppConfig* config = nullptr;
    ReviewService* reviews = nullptr;  // a machine without a store gets ReviewServiceNoStore
    Input* input = nullptr;            // the pointer and touches, fed by the backend before each frame
};

class Engine {
public:
    static constexpr double kFrameRate = 60.0;

    Engine(const ClassRegistry& registry, const AssetCatalog& assets, const SceneLibrary& scenes, EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const ClassRegistry& registry() const { return registry_; }
    const AssetCatalog& assets() const { return assets_; }
    const SceneLibrary& scenes() const { return scenes_; }
    Log& log() { return log_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Trace& trace() { return trace_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() const;
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    PreferenceStore& prefs() const;
    AudioDevice& audio() const;
    UrlOpener& urls() const;
    DateTimeSource& dates() const;
    ReviewService& reviews() const;
    // Services are filled in by whoever runs the engine, before it boots.
    EngineServices& services() { return services_; }
    // An address setting of content/app.json, or empty.
    std::string setting(const std::string& key) const;

    // Objects.
    SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
    // Destroys the object, its children, their components and all their timed calls.
    void destroy(SceneObject& object);
    // First object with exactly this name that is active in the hierarchy.
    SceneObject* find(const std::string& name) const;
    // Every live object, in creation order.
    std::vector<SceneObject*> objects() const;
    Component* findComponent(const ClassInfo& info) const;
    template <class T>
    T* findComponent() const {
        return static_cast<T*>(findComponent(registry_.of<T>()));
    }
    // The components of exactly this class on objects active in the hierarchy, in drawing order
    // (by their objects' hierarchyRank, then their place on the object). Visits that class's
    // components only.
    std::vector<Component*> activeComponents(std::type_index type) const;
    template <class T>
    std::vector<T*> activeComponents() const {
        return as<T>(activeComponents(std::type_index(typeid(T))));
    }
    // The components of exactly this class on live objects, active or not, in the order they were
    // attached.
    std::vector<Component*> liveComponents(std::type_index type) const;
    template <class T>
    std::vector<T*> liveComponents() const {
        return as<T>(liveComponents(std::type_index(typeid(T))));
    }
    // What the active objects draw, in drawing order.
    std::vector<const Drawable*> activeDrawables() const;
    // The components that draw, on objects active in the hierarchy, in drawing order. The order is
    // kept between calls and sorted again only when what draws or the hierarchy changes, so asking
    // costs a pass over the drawing components and no sort.
    std::vector<Component*> activeDrawingComponents() const;
    // Nothing in the scene changes while its DrawList is built, so what is worked out from the
    // scene then (an object's screen rect) may be kept for the rest of the pass: the pass's number,
    // unique across engines, or 0 outside a pass.
    uint64_t drawPass() const { return drawPass_; }
    void beginDrawPass() const;
    void endDrawPass() const { drawPass_ = 0; }
    // For caches of where things lie (the interface's hit index). layoutVersion() rises whenever
    // objects come or go, move in the tree, turn active or inactive or gain a component; the
    // objects whose own placement changed otherwise (transform, layout box) are listed, each once,
    // until taken. One cache takes them: the engine's kept state of that layer.
    uint64_t layoutVersion() const { return layoutVersion_; }
    void layoutChanged() { ++layoutVersion_; }
    void placementChanged(SceneObject& object);
    // Const, as asking the cache is: taking only empties the list.
    std::vector<SceneObject*> takePlaced() const;
    // State another layer keeps about this engine's scene (the interface's hit index), made on first
    // use and gone with the engine.
    template <class T>
    T& kept() const {
        auto& slot = kept_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // Makes a copy of a prefab at run time (a stroke, a balloon); null and an error logged if it fails.
    SceneObject* instantiate(const PrefabRef& prefab, SceneObject* parent, Vec3 position);

    // The app asks to end (a grown-up's Quit button); the backend ends the run after this frame.
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // Scenes.
    void loadScene(const std::string& name);  // requested now, carried out between frames
    const std::string& activeSceneName() const { return activeScene_; }
    // Creates the persistent objects and the first scene at once (before the first frame).
    bool boot(const std::vector<PrefabRef>& persistent, const std::string& firstScene);

    // Calls an operation through the registry as a binding would; logs and returns the failure.
    InvokeResult call(Component& target, const std::string& operation, const OpArg& arg);

    // Starts a routine of the component: it runs up to its first wait now and resumes in the frame
    // loop after the timed calls. Not started (an error logged) when the object is inactive.
    void startRoutine(Component& owner, Routine routine);

    // Runs one frame of 1/60 s. inputPhase runs first (the UI's pointer dispatch).
    void step();
    // How many of the coming frames would only move the clock on: no start, routine or scene load
    // waits, every updating component is idle, and no timed call falls due in them. Input is the
    // caller's to watch: any would end the quiet.
    int64_t quietFrames() const;
    // Lets up to `count` frames pass without running them, as many as are quiet, and leaves the
    // clock, the date and the sound where the last of them would; returns how many.
    int64_t skipQuietFrames(int64_t count);
    void setInputPhase(std::function<void()> phase) { inputPhase_ = std::move(phase); }
    // Runs at the very start of each frame with its time (to move a virtual date along).
    void setFrameHook(std::function<void(double)> hook) { frameHook_ = std::move(hook); }

    // Engine-internal: an object became active in the hierarchy; a half-built object is dropped;
    // a component was attached; an object moved in the tree.
    void objectActivated(SceneObject& object);
    void discard(SceneObject& object);
    void componentAttached(Component& component);
    void hierarchyChanged() {
        ranksStale_ = true;
        ++layoutVersion_;
    }
    // Engine-internal: brings every live object's hierarchyRank up to date.
    void refreshRanks() const;

private:
    bool createScene(const std::string& name);
    void wake(SceneObject& root);
    void runStarts();
    void cleanup();
    void destroyNow(SceneObject& object);
    void resumeRoutines();
    void queueStarts(SceneObject& object);
    template <class T>
    static std::vector<T*> as(const std::vector<Component*>& components) {
        std::vector<T*> out;
        out.reserve(components.size());
        for (Component* c : components) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Sorts into drawing order: the objects' ranks, then the components' places.
    template <class Entry, class ComponentOf>
    void sortInDrawOrder(std::vector<Entry>& entries, ComponentOf componentOf) const;
    // The live components that draw, in drawing order, kept as described at activeDrawingComponents.
    const std::vector<ComponentIndex::DrawEntry>& drawOrder() const;

    const ClassRegistry& registry_;
    const AssetCatalog& assets_;
    const SceneLibrary& scenes_;
    EngineServices services_;
    bool quitRequested_ = false;
    Log log_;
    Clock clock_;
    Trace trace_{clock_};
    Random random_;
    Scheduler scheduler_;
    Screen screen_;

    std::vector<std::shared_ptr<SceneObject>> objects_;
    ComponentIndex index_;
    uint64_t nextSerial_ = 1;
    mutable bool ranksStale_ = true;
    // The drawables in drawing order, active or not, kept while the tree and the drawables stay.
    mutable std::vector<ComponentIndex::DrawEntry> drawOrder_;
    mutable uint64_t drawOrderOf_ = 0;  // the index version it was sorted for; 0: never
    mutable uint64_t ranksVersion_ = 0;
    mutable uint64_t drawOrderRanks_ = 0;
    mutable uint64_t drawPass_ = 0;
    std::vector<Component*> toStart_;
    std::list<Routine> routines_;  // a list, so one may start another while it runs
    uint64_t nextId_ = 1;
    int64_t frame_ = 0;
    std::string activeScene_;
    std::optional<std::string> pendingLoad_;
    std::function<void()> inputPhase_;
    std::function<void(double)> frameHook_;
    bool needsCleanup_ = false;
    uint64_t layoutVersion_ = 1;
    mutable std::vector<SceneObject*> placed_;  // placed anew since last taken; the dead leave at cleanup
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> kept_;
};

template <class T>
T& SceneObject::add() {
    return static_cast<T&>(addComponent(engine().registry().of<T>()));
}

}  // namespace platform
