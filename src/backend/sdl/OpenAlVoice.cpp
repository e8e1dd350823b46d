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

void OpenAlVoice::play() {
    if (!clip_) return;
    output_->use();
    if (!buffer_) {
        // Decoded when first played (a long clip is already on its way): the banks make a voice
        // for every record at start-up, and decoding them all then would hold up the first frame
        // and the memory of clips never played.
        buffer_ = output_->buffer(*clip_);
        if (!buffer_) return;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->id()));
    }
    alSourcePlay(source_);
}

void OpenAlVoice::pause() {
    output_->use();
    alSourcePause(source_);
}

void OpenAlVoice::stop() {
    output_->use();
    alSourceStop(source_);
}

bool OpenAlVoice::isPlaying() const {
    output_->use();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform
