// SPDX-License-Identifier: GPL-3.0-or-later
// The page's sound device in front of the real one: a voice given a clip whose file has not arrived
// yet asks the page for it first and holds its play until it has come, then plays it from the
// start. Meanwhile it counts as playing, so whatever waits for the sound to end waits for it.
// Clips of a scene the page waited for never wait here; this covers the ones played from
// elsewhere (a sound bank that lives across scenes, an object made after the scene started).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "platform/core/AudioDevice.h"

namespace platform {

class WaitingAudioDevice : public AudioDevice {
public:
    using Arrived = std::function<bool(const std::filesystem::path&)>;
    using Want = std::function<void(const std::filesystem::path&)>;

    // `inner` outlives this device, and this device every voice it made.
    WaitingAudioDevice(AudioDevice& inner, Arrived arrived, Want want);

    std::unique_ptr<AudioVoice> createVoice() override;
    // Hands the voices whose clips have arrived their clips, then advances the device behind.
    void advance(double time) override;
    void sceneReady(const Engine& engine) override { inner_.sceneReady(engine); }
    bool idle() const override { return waiting_.empty() && inner_.idle(); }

    size_t waiting() const { return waiting_.size(); }

private:
    class Voice;
    AudioDevice& inner_;
    Arrived arrived_;
    Want want_;
    std::set<Voice*> waiting_;
};

}  // namespace platform
