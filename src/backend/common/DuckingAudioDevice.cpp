// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/common/DuckingAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"

namespace platform {

// Keeps the volume its caller asked for apart from the gain of the mix, so the gain can change at
// any time without the caller's value being lost. The device lists it by raw pointer from
// createVoice() until its destructor calls forget(), so the device has to be alive when a voice is
// destroyed.
class DuckingAudioDevice::Voice final : public AudioVoice {
public:
    enum class Role { Other, Speech, Music };

    Voice(DuckingAudioDevice& device, std::unique_ptr<AudioVoice> inner) : device_(device), inner_(std::move(inner)) {}
    ~Voice() override { device_.forget(this); }

    void setClip(const AudioClip* clip) override {
        inner_->setClip(clip);
        const auto& rule = device_.rule_;
        const std::string id = clip ? clip->id : std::string();
        // A search from position 0 can match only at the start: "voice/hello" is speech,
        // "pop/voice/hello" is not. Without a clip the id is empty, which matches neither default
        // prefix.
        role_ = id.rfind(rule.speechPrefix, 0) == 0 ? Role::Speech
                : id.rfind(rule.musicPrefix, 0) == 0 ? Role::Music
                                                     : Role::Other;
        maybeSounding_ = false;
        // The role may have changed with the clip, and a voice reused from music to speech would
        // otherwise keep the lowered gain.
        applyVolume();
    }
    void setVolume(float volume) override {
        volume_ = volume;
        applyVolume();
    }
    void setPitch(float pitch) override { inner_->setPitch(pitch); }
    void setLoop(bool loop) override { inner_->setLoop(loop); }
    void play() override {
        inner_->play();
        maybeSounding_ = true;
    }
    void pause() override {
        inner_->pause();
        maybeSounding_ = false;
    }
    void stop() override {
        inner_->stop();
        maybeSounding_ = false;
    }
    bool isPlaying() const override { return inner_->isPlaying(); }
    bool sounding() const { return role_ == Role::Speech && maybeSounding_ && inner_->isPlaying(); }

    // Whether this is speech that sounds now. Only voices played since they were last seen quiet
    // are asked, so a frame asks the few that may sound, not every voice of every bank.
    bool speaking() {
        if (role_ != Role::Speech || !maybeSounding_) return false;
        maybeSounding_ = inner_->isPlaying();
        return maybeSounding_;
    }
    bool music() const { return role_ == Role::Music; }
    // Played as speech and not yet seen quiet.
    bool maySpeak() const { return role_ == Role::Speech && maybeSounding_; }
    void applyVolume() {
        // Decibels become a factor through 10^(dB/20): at -10 dB that is about 0.316, so a music
        // voice at volume 0.8 with a music level of 0.5 is sent on at about 0.126.
        const float gain = music()                ? device_.musicLevel_ * std::pow(10.0f, device_.gainDb_ / 20.0f)
                           : role_ == Role::Speech ? device_.speechLevel_
                                                   : 1.0f;
        inner_->setVolume(volume_ * gain);
    }

private:
    DuckingAudioDevice& device_;
    std::unique_ptr<AudioVoice> inner_;
    Role role_ = Role::Other;
    float volume_ = 1;
    bool maybeSounding_ = false;
};

DuckingAudioDevice::DuckingAudioDevice(AudioDevice& inner, Rule rule) : inner_(inner), rule_(std::move(rule)) {}

DuckingAudioDevice::~DuckingAudioDevice() = default;

std::unique_ptr<AudioVoice> DuckingAudioDevice::createVoice() {
    auto voice = std::make_unique<Voice>(*this, inner_.createVoice());
    voices_.push_back(voice.get());
    return voice;
}

void DuckingAudioDevice::forget(Voice* voice) { voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end()); }

void DuckingAudioDevice::setLevels(float music, float speech) {
    musicLevel_ = std::clamp(music, 0.0f, 1.0f);
    speechLevel_ = std::clamp(speech, 0.0f, 1.0f);
    for (Voice* v : voices_) v->applyVolume();
}

bool DuckingAudioDevice::speaking() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice* v) { return v->sounding(); });
}

// Asks maySpeak() and not sounding(): speech that was just started keeps the device busy before
// the first advance() has moved the gain.
bool DuckingAudioDevice::idle() const {
    if (gainDb_ != 0) return false;
    for (const Voice* v : voices_)
        if (v->maySpeak()) return false;
    return inner_.idle();
}

void DuckingAudioDevice::advance(double time) {
    // The wrapped device moves first, so that the voices asked below answer for the new time.
    inner_.advance(time);
    // A clock that steps back counts as no time passed, so the ramp never runs the wrong way.
    const double elapsed = std::max(0.0, time - lastTime_);
    lastTime_ = time;
    bool speech = false;
    for (Voice* v : voices_) speech = v->speaking() || speech;  // each is asked, so each learns it went quiet
    const float target = speech ? -rule_.depthDb : 0.0f;
    // With the default rule a frame of 1/60 s moves the gain by 10 * 0.0167 / 0.1, about 1.67 dB,
    // so the full 10 dB takes six frames. A ramp of zero seconds jumps the whole depth at once.
    const float step = rule_.rampSeconds > 0 ? static_cast<float>(rule_.depthDb * elapsed / rule_.rampSeconds) : rule_.depthDb;
    // Stopping at the target avoids an overshoot and lets the gain return to exactly 0, which
    // idle() compares against.
    const float next = gainDb_ < target ? std::min(target, gainDb_ + step) : std::max(target, gainDb_ - step);
    if (next == gainDb_) return;
    gainDb_ = next;
    for (Voice* v : voices_)
        if (v->music()) v->applyVolume();
}

}  // namespace platform
