// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device a session plays on, which can change while it runs: the app starts on a silent
// device when the machine has no sound card and moves to the card when one appears (headphones
// plugged in later), or back to silence when it goes. Voices are handed out as stand-ins that keep
// their clip, volume, pitch and loop and remake their voice on each new device; what was sounding
// when the device changed is not carried over. Whether sound can be heard is said by working(),
// so the app can tell a grown-up. Both devices must outlive this one, and this one its voices.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/AudioDevice.h"

namespace platform {

class SwitchableAudioDevice : public AudioDevice {
public:
    // `working`: whether `device` is one that can be heard.
    SwitchableAudioDevice(AudioDevice& device, bool working);
    ~SwitchableAudioDevice() override;

    // Every voice moves to `device`, and the scene's clips are got ready on it.
    void switchTo(AudioDevice& device, bool working);
    AudioDevice& current() const { return *device_; }

    std::unique_ptr<AudioVoice> createVoice() override;
    void advance(double time) override { device_->advance(time); }
    void sceneReady(const Engine& engine) override;
    bool idle() const override { return device_->idle(); }
    bool working() const override { return working_; }

private:
    class Voice;
    void forget(Voice* voice);

    AudioDevice* device_;
    bool working_;
    const Engine* scene_ = nullptr;  // the engine whose scene the device last got ready
    std::vector<Voice*> voices_;
};

}  // namespace platform
