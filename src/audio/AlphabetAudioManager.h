// SPDX-License-Identifier: GPL-3.0-or-later
// The alphabet sound bank: everything the alphabet screens say; records 1 to 26 are the letters
// "A" to "Z" and record 120 is the alphabet song.
#pragma once

#include "audio/SoundBank.h"

namespace pipit {

class AlphabetAudioManager : public SoundBank<AlphabetAudioManager> {
public:
    static constexpr const char* kClassName = "AlphabetAudioManager";
    static void bind(platform::ClassBinder<AlphabetAudioManager>& b);

    static constexpr int kAlphabetSongIndex = 120;
    static constexpr const char* kAlphabetSong = "AlphabetSong";
};

}  // namespace pipit
