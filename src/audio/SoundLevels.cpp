// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SoundLevels.h"

#include "common/PrefKeys.h"
#include "platform/core/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

// Keeps a volume step for music and one for voices, and turns them into gains for the audio
// device. Steps from the store and from the setters both pass through stepOf() before they are
// kept, and apply() then sends the two gains together.
void SoundLevels::bind(platform::ClassBinder<SoundLevels>& b) {
    b.state("musicStep", &SoundLevels::music_).state("voiceStep", &SoundLevels::voice_);
}

float SoundLevels::gainOf(int32_t step) {
    // Step 2 gives 0.5, while 7 is first turned into 3 and gives 1.0 through the default case.
    switch (stepOf(step)) {
        case 1: return 0.25f;
        case 2: return 0.5f;
        default: return 1.0f;
    }
}

// Values out of range are not moved to the nearest step: 0 becomes 3, the loudest, and not 1.
int32_t SoundLevels::stepOf(int32_t stored) { return stored >= kQuiet && stored <= kFull ? stored : kFull; }

void SoundLevels::awake() {
    // A second copy stops here, before it can read the store or touch the mix.
    if (!instance_.claimOrDestroy(*this)) return;
    const auto& store = engine().prefs();
    music_ = stepOf(store.getInt(prefs::kMusicVolume, kFull));
    voice_ = stepOf(store.getInt(prefs::kVoiceVolume, kFull));
    apply();
}

void SoundLevels::onDestroy() { instance_.release(*this); }

void SoundLevels::setMusicStep(int32_t step) {
    music_ = stepOf(step);
    // Stores the corrected step, so an out-of-range argument does not reach the preferences.
    engine().prefs().setInt(prefs::kMusicVolume, music_);
    apply();
}

void SoundLevels::setVoiceStep(int32_t step) {
    voice_ = stepOf(step);
    engine().prefs().setInt(prefs::kVoiceVolume, voice_);
    apply();
}

void SoundLevels::apply() {
    engine().audio().setLevels(gainOf(music_), gainOf(voice_));
    if (engine().trace().enabled())
        engine().trace().emit("levels", {{"music", gainOf(music_)}, {"voice", gainOf(voice_)}});
}

}  // namespace pipit
