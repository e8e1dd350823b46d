// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/UniversalMusicManager.h"

#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

// Plays songs by name from one object that stays alive across scenes. On waking it registers
// itself, makes the audio sources and stores a missing music preference; on starting it plays the
// theme song if that preference says on. Play, Pause and Stop leave isPaused alone, so a caller
// that holds or releases the music sets it too, as MusicOnOff::MusicSwitch does.
void UniversalMusicManager::bind(platform::ClassBinder<UniversalMusicManager>& b) {
    b.field("songs", &UniversalMusicManager::songs_)
        .field("isPaused", &UniversalMusicManager::isPaused)
        .property("instance", platform::FieldKind::Object, [](const UniversalMusicManager&) -> nlohmann::json {
            const auto* player = Instance();
            return player ? nlohmann::json(player->object().name()) : nlohmann::json();
        })
        .op("Play", &UniversalMusicManager::Play)
        .op("Pause", &UniversalMusicManager::Pause)
        .op("Stop", &UniversalMusicManager::Stop);
    b.sounds<UniversalMusicManager>().name(kThemeSong);
}

void UniversalMusicManager::Play(const std::string& name) {
    if (const Sound* song = Sound::find(songs_, name)) song->play();
}

void UniversalMusicManager::Pause(const std::string& name) {
    if (const Sound* song = Sound::find(songs_, name)) song->pause();
}

void UniversalMusicManager::Stop(const std::string& name) {
    if (const Sound* song = Sound::find(songs_, name)) song->stop();
}

void UniversalMusicManager::awake() {
    // A later copy leaves before it makes audio sources or is marked to survive loads.
    if (!instance_.claimOrDestroy(*this)) return;
    object().markSurviveLoads();
    // Until this has run, a song has no source and Play does nothing.
    for (auto& song : songs_) song.prepare(object(), kClassName);
    storeMusicOnWhenMissing();
}

void UniversalMusicManager::start() {
    // Checked again so that a key removed since awake() is back before the next line reads it.
    storeMusicOnWhenMissing();
    if (engine().prefs().getInt(prefs::kMusicPref) != prefs::kMusicOn) return;
    // Always the registered player: a copy destroyed on creation never gets here, but the rule holds.
    if (auto* player = Instance()) {
        player->Play(kThemeSong);
        player->isPaused = false;
    }
}

void UniversalMusicManager::onDestroy() { instance_.release(*this); }

void UniversalMusicManager::storeMusicOnWhenMissing() {
    // Tests for the key and not its value, so a stored 0, which the music switch writes for off,
    // is kept.
    if (!engine().prefs().hasKey(prefs::kMusicPref)) engine().prefs().setInt(prefs::kMusicPref, prefs::kMusicOn);
}

}  // namespace pipit
