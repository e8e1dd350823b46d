// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AlphabetAudioManager.h"

namespace pipit {

void AlphabetAudioManager::bind(platform::ClassBinder<AlphabetAudioManager>& b) {
    bindBank(b);
    // The alphabet screens read the letters and the song by index, past the name lookup.
    auto& layout = b.sounds<AlphabetAudioManager>();
    for (char letter = 'A'; letter <= 'Z'; ++letter) layout.position(letter - 'A' + 1, std::string(1, letter));
    layout.position(kAlphabetSongIndex, kAlphabetSong);
}

}  // namespace pipit
