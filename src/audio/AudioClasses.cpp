// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioClasses.h"

#include "audio/AlphabetAudioManager.h"
#include "audio/MusicOnOff.h"
#include "audio/NumbersAudioManager.h"
#include "audio/SoundLevels.h"
#include "audio/UniversalAudioManager.h"
#include "audio/UniversalMusicManager.h"

namespace pipit {

// Adds the sound banks, the music player, the music switch and the volume settings to the
// registry; Sound is left out because it is a record inside those components, not a component.
void registerAudioClasses(platform::ClassRegistry& registry) {
    registry.add<UniversalAudioManager>();
    registry.add<AlphabetAudioManager>();
    registry.add<NumbersAudioManager>();
    registry.add<UniversalMusicManager>();
    registry.add<MusicOnOff>();
    registry.add<SoundLevels>();
}

}  // namespace pipit
