// One run of the app, whatever drives it: the content (settings, scenes, prefabs, assets), the
// injectable inputs (preferences, seed, date, screen, safe area) and the engine with its UI. The
// headless harness and the window app each make one and then drive it their own way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/common/DuckingAudioDevice.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Assets.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/input/Input.h"
#include "platform/services/ReviewServiceNoStore.h"
#include "platform/ui/UiSystem.h"

namespace platform {

class DateTimeSource;
class PreferenceStore;

// The frame's primary pointer as the interface's dispatch takes it.
PointerFrame pointerOf(const Input& input);

struct SessionOptions {
    std::filesystem::path contentDir;   // scenes/, prefabs/, app.json
    std::filesystem::path assetsDir;    // manifest.json, scenes/ and prefabs/ made by the content build
    std::filesystem::path prefsFile;    // empty: the user's data directory
    std::vector<std::pair<std::string, int32_t>> prefInts;
    std::vector<std::pair<std::string, std::string>> prefTexts;
    uint64_t seed = 1;
    std::string now;                    // YYYY-MM-DDTHH:MM:SS local; empty: the system clock
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::optional<Rect> safeArea;
};

// Options that cannot be used (a bad --now, a trace file that cannot be written).
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppSession {
public:
    // The devices stay the caller's; they must outlive the session. The sound reaches `audio`
    // through the session's ducking (music steps back for speech). Without a review service the
    // session answers as a machine without a store does.
    AppSession(const ClassRegistry& registry, const SessionOptions& options, AudioDevice* audio, UrlOpener* urls,
               ReviewService* reviews = nullptr);
    ~AppSession();

    // Writes the --pref values; call after attaching trace sinks so the writes are seen.
    void applyPreferences(const SessionOptions& options);
    // Boots with the persistent objects and the first scene (the launch scene when empty).
    void boot(const std::string& scene = {});

    // Every problem of every scene and persistent prefab, without running anything.
    static std::vector<std::string> checkContent(const ClassRegistry& registry, const SessionOptions& options);

    AppConfig& config() { return config_; }
    AssetCatalog& assets() { return assets_; }
    SceneLibrary& scenes() { return scenes_; }
    Engine& engine() { return *engine_; }
    PreferenceStore& prefs() { return *prefs_; }
    UiSystem& ui() { return *ui_; }
    const std::vector<std::string>& contentProblems() const { return problems_; }

    // Sends the sound to another device from now on (the window's, opened after the session), through
    // the ducking. Call before boot: voices made earlier stay on the old device.
    void useAudio(AudioDevice& audio);

private:
    AppConfig config_;
    AssetCatalog assets_;
    SceneLibrary scenes_;
    std::vector<std::string> problems_;
    std::unique_ptr<DateTimeSource> dates_;
    ReviewServiceNoStore noStore_;
    Input input_;
    std::unique_ptr<DuckingAudioDevice> ducking_;  // outlives the engine, whose voices it made
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<UiSystem> ui_;
};

}  // namespace platform
