// SPDX-License-Identifier: GPL-3.0-or-later
// A test-only component that records what the engine does to it, and operations of every argument kind.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace testing_support {

using namespace platform;

// Element type of the probe's records list; describe does for a record what bind does for a
// component.
struct ProbeRecord {
    static constexpr const char* kRecordName = "ProbeRecord";
    std::string name;
    float volume = 1;
    static void describe(RecordBinder<ProbeRecord>& b) { b.field("name", &ProbeRecord::name).field("volume", &ProbeRecord::volume); }
};

class Probe : public Component {
public:
    static constexpr const char* kClassName = "Probe";
    // Static because the engine makes the probes itself, leaving no moment to hand each one a
    // journal. All probes share it, so only one fixture should be in use at a time.
    static inline std::vector<std::string>* journal = nullptr;  // set by the fixture

    static void bind(ClassBinder<Probe>& b) {
        b.field("count", &Probe::count)
            .field("ratio", &Probe::ratio)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("tint", &Probe::tint)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("records", &Probe::records)
            .field("destroySelfOnAwake", &Probe::destroySelfOnAwake)
            .state("runtimeValue", &Probe::runtimeValue)
            .op("Ping", &Probe::Ping)
            .op("Say", &Probe::Say)
            .op("Poke", &Probe::Poke)
            .op("Load", &Probe::Load);
    }

    // The note comes before the destruction, so the journal shows awake ahead of destroy.
    void awake() override {
        note("awake");
        if (destroySelfOnAwake) engine().destroy(object());
    }
    void start() override { note("start"); }
    // Counted, not noted, so journals can be compared exactly however many frames ran.
    void update() override { ++updates; }
    void onDestroy() override { note("destroy"); }

    void Ping() { note("Ping@" + std::to_string(engine().clock().time())); }
    void Say(const std::string& text) { note("Say:" + text); }
    // A null object is noted as "null" and not dereferenced.
    void Poke(SceneObject* o) { note("Poke:" + (o ? o->name() : std::string("null"))); }
    void Load(const std::string& scene) { engine().loadScene(scene); }

    void note(const std::string& what) {
        if (journal) journal->push_back(object().name() + "." + what);
    }

    int32_t count = 0;
    float ratio = 0;
    bool flag = false;
    std::string label;
    Color tint;
    Vec3 offset;
    ObjectRef target;
    CompRef<Probe> peer;
    std::vector<ProbeRecord> records;
    bool destroySelfOnAwake = false;
    int32_t runtimeValue = 7;
    int updates = 0;
};

// An engine with only the probe class and scenes given inline.
struct EngineFixture {
    ClassRegistry registry;
    AssetCatalog assets;
    SceneLibrary scenes;
    std::vector<std::string> journal;
    std::vector<std::string> errors;
    // Declared after the registry, assets, scenes and journal it works with, so it is also
    // destroyed before them.
    std::unique_ptr<Engine> engine;

    EngineFixture() {
        registry.add<Probe>();
        Probe::journal = &journal;
        assets.addPicture({"pics/star", "star.png", 64, 64});
        assets.addClip({"voice/hello", "hello.ogg", 1.0});
    }
    ~EngineFixture() {
        // The engine goes while the journal is still set, so a note made during its teardown lands
        // in a living vector. Only then is the shared pointer cleared, before the vector it points
        // to is gone.
        engine.reset();
        Probe::journal = nullptr;
    }
    // Calling it again replaces the engine, so references from an earlier call become invalid;
    // errors already collected stay.
    Engine& make() {
        engine = std::make_unique<Engine>(registry, assets, scenes, EngineServices{});
        // The sink captures this fixture, which must therefore stay at its address while the
        // engine lives. Only lines of level Error are kept.
        engine->log().addSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
        return *engine;
    }
    // Gives null when find has no such object, and that includes an inactive one. Needs make to
    // have been called.
    Probe* probe(const std::string& name) const {
        auto* o = engine->find(name);
        return o ? o->get<Probe>() : nullptr;
    }
};

}  // namespace testing_support
