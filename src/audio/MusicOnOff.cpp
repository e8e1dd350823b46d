// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/MusicOnOff.h"

#include <string_view>
#include <utility>

#include "audio/UniversalMusicManager.h"
#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace pipit {

namespace {

// The song each scene's switch controls. Only the main menu is a scene of this app; a song for the
// others is played if the content has one.
constexpr std::pair<const char*, const char*> kSongs[] = {
    {"MainMenu", UniversalMusicManager::kThemeSong},
    {"Quiz1", "Quiz1Song"},
    {"Quiz2", "Quiz2Song"},
    {"Game1", "Game1Song"},
    {"Sequence", "SequenceSong"},
};

}  // namespace

void MusicOnOff::bind(platform::ClassBinder<MusicOnOff>& b) {
    b.field("musicOn", &MusicOnOff::musicOn_)
        .field("musicOff", &MusicOnOff::musicOff_)
        .field("image", &MusicOnOff::image_)
        .state("sceneName", &MusicOnOff::sceneName_)
        .state("songName", &MusicOnOff::songName_)
        .property("instance", platform::FieldKind::Object, [](const MusicOnOff&) -> nlohmann::json {
            const auto* current = Instance();
            return current ? nlohmann::json(current->object().name()) : nlohmann::json();
        })
        .op("MusicSwitch", &MusicOnOff::MusicSwitch);
    auto& songs = b.sounds<UniversalMusicManager>().name(UniversalMusicManager::kThemeSong);
    for (const auto& [scene, song] : kSongs)
        if (std::string_view(song) != UniversalMusicManager::kThemeSong) songs.optional(song);
}

std::string MusicOnOff::songFor(const std::string& sceneName) {
    for (const auto& [scene, song] : kSongs)
        if (sceneName == scene) return song;
    return {};
}

void MusicOnOff::awake() { instance_.claimOrDestroy(*this); }

void MusicOnOff::start() {
    if (auto* image = image_.get())
        image->setPicture(engine().prefs().getInt(prefs::kMusicPref) != 0 ? musicOn_ : musicOff_);
    sceneName_ = engine().activeSceneName();
    songName_ = songFor(sceneName_);
}

void MusicOnOff::onDestroy() { instance_.release(*this); }

void MusicOnOff::MusicSwitch() {
    engine().log().info("MusicSwitch");
    const bool wasOn = engine().prefs().getInt(prefs::kMusicPref) == prefs::kMusicOn;
    // The player is expected from the first scene on; without it only the choice and the picture flip.
    if (auto* player = UniversalMusicManager::Instance()) {
        if (wasOn)
            player->Pause(songName_);
        else
            player->Play(songName_);
        player->isPaused = wasOn;
    }
    if (auto* image = image_.get()) image->setPicture(wasOn ? musicOff_ : musicOn_);
    engine().prefs().setInt(prefs::kMusicPref, wasOn ? 0 : prefs::kMusicOn);
}

}  // namespace pipit
