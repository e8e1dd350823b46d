// SPDX-License-Identifier: GPL-3.0-or-later
// Music that steps back for speech: wraps the audio device and, while any speech voice sounds,
// lowers every music voice smoothly (a ramp in decibels) and brings it back after. Which voice is
// which follows from its clip's id ("voice/..." speech, "music/..." music); every other voice
// (clicks, pops) is left alone. The sources' own volumes are untouched: the lowering is a gain
// of the mix, applied on the wrapped device's voices. The wrapped device must outlive this one,
// and this one its voices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/AudioDevice.h"

namespace platform {

class DuckingAudioDevice : public AudioDevice {
public:
    struct Rule {
        std::string speechPrefix = "voice/";
        std::string musicPrefix = "music/";
        float depthDb = 10;        // how far the music is lowered under speech
        double rampSeconds = 0.1;  // how long it takes to go down, and to come back
    };

    explicit DuckingAudioDevice(AudioDevice& inner) : DuckingAudioDevice(inner, Rule{}) {}
    DuckingAudioDevice(AudioDevice& inner, Rule rule);
    ~DuckingAudioDevice() override;

    std::unique_ptr<AudioVoice> createVoice() override;
    // Moves the wrapped device to `time`, then the music's gain toward where speech wants it.
    void advance(double time) override;
    void sceneReady(const Engine& engine) override { inner_.sceneReady(engine); }
    // Busy while speech may sound or the music is not at its own level: it follows each frame.
    bool idle() const override;
    bool working() const override { return inner_.working(); }

    // The listener's levels scale the music (on top of its lowering under speech) and the speech;
    // every other voice keeps its own.
    void setLevels(float music, float speech) override;
    bool speaking() const override;

    // The music's gain now, in decibels (0, or down to -depthDb).
    float musicGainDb() const { return gainDb_; }

private:
    class Voice;
    void forget(Voice* voice);

    AudioDevice& inner_;
    Rule rule_;
    std::vector<Voice*> voices_;
    float gainDb_ = 0;
    float musicLevel_ = 1;
    float speechLevel_ = 1;
    double lastTime_ = 0;
};

}  // namespace platform
