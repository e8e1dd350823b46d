// One OpenAL source behind an engine audio voice. OpenAL's source states are the voice's: play
// restarts a stopped source and resumes a paused one, pause keeps the position, stop rewinds, and
// a non-looping source stops by itself at its clip's end (sooner at a higher pitch).
#pragma once

#include <AL/al.h>

#include <memory>

#include "platform/core/AudioDevice.h"

namespace platform {

class OpenAlBuffer;
class OpenAlOutput;

class OpenAlVoice : public AudioVoice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlOutput> output);
    ~OpenAlVoice() override;
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;

    void setClip(const AudioClip* clip) override;
    void setVolume(float volume) override;
    void setPitch(float pitch) override;
    void setLoop(bool loop) override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;

private:
    // Declared first so the buffer is released while the output still lives.
    std::shared_ptr<OpenAlOutput> output_;
    const AudioClip* clip_ = nullptr;
    std::shared_ptr<OpenAlBuffer> buffer_;  // the clip's samples, once it has played
    ALuint source_ = 0;
};

}  // namespace platform
