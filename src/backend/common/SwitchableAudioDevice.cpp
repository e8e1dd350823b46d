// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/common/SwitchableAudioDevice.h"

#include <algorithm>

namespace platform {

// Passes each call to a voice of the current device and remembers the settings, so that moveTo()
// can set up a voice on another device alike. The owner lists it by raw pointer until the
// destructor calls forget().
class SwitchableAudioDevice::Voice final : public AudioVoice {
public:
    Voice(SwitchableAudioDevice& owner, std::unique_ptr<AudioVoice> inner) : owner_(owner), inner_(std::move(inner)) {}
    ~Voice() override { owner_.forget(this); }

    void setClip(const AudioClip* clip) override {
        clip_ = clip;
        inner_->setClip(clip);
    }
    void setVolume(float volume) override {
        volume_ = volume;
        inner_->setVolume(volume);
    }
    void setPitch(float pitch) override {
        pitch_ = pitch;
        inner_->setPitch(pitch);
    }
    void setLoop(bool loop) override {
        loop_ = loop;
        inner_->setLoop(loop);
    }
    void play() override { inner_->play(); }
    void pause() override { inner_->pause(); }
    void stop() override { inner_->stop(); }
    bool isPlaying() const override { return inner_->isPlaying(); }

    // Carries over the clip, volume, pitch and loop, but not the playing state or the position:
    // the new voice is not started here. The assignment destroys the old device's voice.
    void moveTo(AudioDevice& device) {
        inner_ = device.createVoice();
        inner_->setClip(clip_);
        inner_->setVolume(volume_);
        inner_->setPitch(pitch_);
        inner_->setLoop(loop_);
    }

private:
    SwitchableAudioDevice& owner_;
    std::unique_ptr<AudioVoice> inner_;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

SwitchableAudioDevice::SwitchableAudioDevice(AudioDevice& device, bool working) : device_(&device), working_(working) {}

SwitchableAudioDevice::~SwitchableAudioDevice() = default;

std::unique_ptr<AudioVoice> SwitchableAudioDevice::createVoice() {
    auto voice = std::make_unique<Voice>(*this, device_->createVoice());
    voices_.push_back(voice.get());
    return voice;
}

void SwitchableAudioDevice::sceneReady(const Engine& engine) {
    // Remembered so that switchTo() can announce the scene to a later device; the engine must
    // still exist then.
    scene_ = &engine;
    device_->sceneReady(engine);
}

void SwitchableAudioDevice::switchTo(AudioDevice& device, bool working) {
    device_ = &device;
    working_ = working;
    // The old device must still be alive here, since its voices are destroyed as each one moves.
    for (auto* voice : voices_) voice->moveTo(device);
    // Comes after the voices have moved, so the new device already has their clips when it hears
    // of the scene. Before the first sceneReady() there is nothing to announce.
    if (scene_) device.sceneReady(*scene_);
}

void SwitchableAudioDevice::forget(Voice* voice) { voices_.erase(std::find(voices_.begin(), voices_.end(), voice)); }

}  // namespace platform
