// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/web/WaitingAudioDevice.h"

#include <vector>

#include "platform/core/Assets.h"

namespace platform {

// Stands before an inner voice until the clip's file has arrived. Meanwhile play, pause and stop
// just set playing_, while volume, pitch and loop go straight through. While ready_ is false, the
// voice is in waiting_ and clip_ is not null.
class WaitingAudioDevice::Voice : public AudioVoice {
public:
    Voice(WaitingAudioDevice& device, std::unique_ptr<AudioVoice> inner) : device_(device), inner_(std::move(inner)) {}
    // Leaves the set so advance cannot reach a destroyed voice; the device must therefore outlive
    // its voices.
    ~Voice() override { device_.waiting_.erase(this); }

    void setClip(const AudioClip* clip) override {
        clip_ = clip;
        // A play asked for the former clip does not carry over to the new one.
        playing_ = false;
        // No clip means nothing to wait for, so null goes straight through.
        if (!clip || device_.arrived_(clip->file)) {
            device_.waiting_.erase(this);
            ready_ = true;
            inner_->setClip(clip);
            return;
        }
        // The voice behind keeps its old clip, stopped, until this one comes.
        ready_ = false;
        inner_->stop();
        device_.waiting_.insert(this);
        device_.want_(clip->file);
    }
    void setVolume(float volume) override { inner_->setVolume(volume); }
    void setPitch(float pitch) override { inner_->setPitch(pitch); }
    void setLoop(bool loop) override { inner_->setLoop(loop); }
    void play() override {
        if (ready_) inner_->play();
        else playing_ = true;
    }
    void pause() override {
        if (ready_) inner_->pause();
        else playing_ = false;
    }
    void stop() override {
        if (ready_) inner_->stop();
        else playing_ = false;
    }
    bool isPlaying() const override { return ready_ ? inner_->isPlaying() : playing_; }

    bool hasArrived() const { return device_.arrived_(clip_->file); }
    // The clip is set before playing, or the old one would sound. The request is then cleared, as
    // the inner voice now answers isPlaying.
    void arrive() {
        ready_ = true;
        inner_->setClip(clip_);
        if (playing_) inner_->play();
        playing_ = false;
    }

private:
    WaitingAudioDevice& device_;
    std::unique_ptr<AudioVoice> inner_;
    const AudioClip* clip_ = nullptr;
    bool ready_ = true;
    bool playing_ = false;  // asked to play while waiting
};

WaitingAudioDevice::WaitingAudioDevice(AudioDevice& inner, Arrived arrived, Want want)
    : inner_(inner), arrived_(std::move(arrived)), want_(std::move(want)) {}

std::unique_ptr<AudioVoice> WaitingAudioDevice::createVoice() {
    return std::make_unique<Voice>(*this, inner_.createVoice());
}

// Arrived voices are gathered first, since erasing from the set while walking it would break the
// loop. The inner device advances last, with their clips already set and started.
void WaitingAudioDevice::advance(double time) {
    std::vector<Voice*> come;
    for (Voice* voice : waiting_)
        if (voice->hasArrived()) come.push_back(voice);
    for (Voice* voice : come) {
        waiting_.erase(voice);
        voice->arrive();
    }
    inner_.advance(time);
}

}  // namespace platform
