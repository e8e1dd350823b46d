// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' sound settings: how loud the music and the voices are, in a few big steps,
// applied to the whole mix at once (every source keeps its own volume) and kept in "MusicVolume"
// and "VoiceVolume". One object that survives scene loads applies them at launch. Whether music
// plays at all stays the music switch's "MusicPref".
#pragma once

#include <cstdint>

#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class SoundLevels : public platform::Component {
public:
    static constexpr const char* kClassName = "SoundLevels";
    static void bind(platform::ClassBinder<SoundLevels>& b);

    // Steps 1 (quiet) to 3 (full, and what a missing or unknown value reads as).
    static constexpr int32_t kQuiet = 1;
    static constexpr int32_t kFull = 3;
    // The gain of a step: -12 dB, -6 dB, 0 dB.
    static float gainOf(int32_t step);

    static SoundLevels* Instance() { return instance_.get(); }

    int32_t musicStep() const { return music_; }
    int32_t voiceStep() const { return voice_; }
    void setMusicStep(int32_t step);
    void setVoiceStep(int32_t step);

    void awake() override;
    void onDestroy() override;

private:
    static int32_t stepOf(int32_t stored);
    void apply();

    int32_t music_ = kFull;
    int32_t voice_ = kFull;
    static inline Registration<SoundLevels> instance_;
};

}  // namespace pipit
