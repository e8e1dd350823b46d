// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/OpenAlVoice.h"

#include <algorithm>

#include "backend/sdl/OpenAlBuffer.h"
#include "backend/sdl/OpenAlOutput.h"

namespace platform {

namespace {
// OpenAL takes no pitch of zero or below; the slowest a voice plays, so it still ends.
constexpr float kMinPitch = 0.01f;
}  // namespace

OpenAlVoice::OpenAlVoice(std::shared_ptr<OpenAlOutput> output) : output_(std::move(output)) {
    output_->use();
    alGenSources(1, &source_);
    // Interface sounds: not placed in space.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

OpenAlVoice::~OpenAlVoice() {
    output_->stopAwaiting(*this);
    output_->use();
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

void OpenAlVoice::setClip(const AudioClip* clip) {
    output_->use();
    // A source's buffer cannot change while it plays.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    buffer_.reset();
    clip_ = clip;
    waiting_ = false;
    output_->stopAwaiting(*this);
    if (clip) output_->prefetch(*clip);
}

void OpenAlVoice::setVolume(float volume) {
    output_->use();
    alSourcef(source_, AL_GAIN, std::max(0.0f, volume));
}

void OpenAlVoice::setPitch(float pitch) {
    output_->use();
    alSourcef(source_, AL_PITCH, std::max(kMinPitch, pitch));
}

void OpenAlVoice::setLoop(bool loop) {
    output_->use();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlVoice::attach() {
    // Decoded when first played (a long clip is already on its way): the banks make a voice for
    // every record at start-up, and decoding them all then would hold up the first frame and the
    // memory of clips never played.
    buffer_ = output_->buffer(*clip_);
    if (!buffer_) return false;
    output_->use();
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->id()));
    return true;
}

void OpenAlVoice::play() {
    if (!clip_) return;
    if (!buffer_ && !output_->loopback() && output_->decoding(*clip_)) {
        waiting_ = true;
        output_->await(*this);
        return;
    }
    if (!buffer_ && !attach()) return;
    output_->use();
    alSourcePlay(source_);
}

void OpenAlVoice::decoded() {
    if (!waiting_ || !clip_ || output_->decoding(*clip_)) return;
    waiting_ = false;
    output_->stopAwaiting(*this);
    if (!buffer_ && !attach()) return;
    output_->use();
    alSourcePlay(source_);
}

void OpenAlVoice::pause() {
    // One waiting to play had not started: paused, it starts from the beginning when played.
    waiting_ = false;
    output_->stopAwaiting(*this);
    output_->use();
    alSourcePause(source_);
}

void OpenAlVoice::stop() {
    waiting_ = false;
    output_->stopAwaiting(*this);
    output_->use();
    alSourceStop(source_);
}

bool OpenAlVoice::isPlaying() const {
    if (waiting_) return true;
    output_->use();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform
