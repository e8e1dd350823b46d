// A real engine with the media classes registered, a headless audio device and one scene given as
// JSON, recording trace events and log lines for the media tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/common/HeadlessAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/media/MediaClasses.h"

namespace platform::testing {

class MediaScene {
public:
    MediaScene() {
        registerMediaClasses(registry_);
        EngineServices services;
        services.audio = &audio_;
        engine_ = std::make_unique<Engine>(registry_, assets_, library_, services);
        engine_->trace().addSink([this](const nlohmann::json& e) { events_.push_back(e); });
        engine_->log().addSink([this](LogLevel level, const std::string& text) {
            logs_.push_back(std::string(logLevelName(level)) + ": " + text);
        });
    }

    // Add clips before booting: scene files may only name assets that exist.
    AssetCatalog& assets() { return assets_; }
    Engine& engine() { return *engine_; }
    HeadlessAudioDevice& audio() { return audio_; }
    const std::vector<std::string>& logs() const { return logs_; }

    // Boots a scene made of these objects (a JSON array text); false with the errors logged if it fails.
    bool boot(const std::string& objects) {
        library_.addScene("Media", R"({"objects": )" + objects + "}");
        return engine_->boot({}, "Media");
    }

    // Runs frames until the game clock has reached `time` (the frame at `time` included).
    void runUntil(double time) {
        const auto last = std::lround(time * Engine::kFrameRate);
        while (framesRun_ <= last) step();
    }
    void step() {
        engine_->step();
        ++framesRun_;
    }

    template <class T>
    T& component(const std::string& object) {
        SceneObject* o = engine_->find(object);
        if (!o) throw std::runtime_error("no object '" + object + "'");
        T* c = o->get<T>();
        if (!c) throw std::runtime_error("no " + std::string(T::kClassName) + " on '" + object + "'");
        return *c;
    }

    std::vector<nlohmann::json> events(const std::string& kind) const {
        return Trace::ofKind(events_, kind);
    }

private:
    ClassRegistry registry_;
    AssetCatalog assets_;
    SceneLibrary library_;
    HeadlessAudioDevice audio_;
    std::unique_ptr<Engine> engine_;
    std::vector<nlohmann::json> events_;
    std::vector<std::string> logs_;
    long framesRun_ = 0;
};

}  // namespace platform::testing
