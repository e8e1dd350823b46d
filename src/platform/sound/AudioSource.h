// An audio source on a scene object: one clip with volume, pitch and loop, sounding through a
// voice of the engine's audio device. Every play, pause and stop shows in the trace together with
// the component and the record that made the source.
#pragma once

#include <memory>
#include <string>

#include "platform/core/AudioDevice.h"
#include "platform/core/ClassRegistry.h"

namespace platform {

struct AudioClip;

class AudioSource final : public Component {
public:
    static constexpr const char* kClassName = "AudioSource";
    static void bind(ClassBinder<AudioSource>& b);

    const AudioClip* clip() const { return clip_; }
    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    bool loop() const { return loop_; }
    // Settings take effect at once, also on a sounding source; a new clip stops it.
    void setClip(const AudioClip* clip);
    void setVolume(float volume);
    void setPitch(float pitch);
    void setLoop(bool loop);

    // Who made this source, for the trace: the making component's class and its record's name.
    void setOrigin(std::string ownerClass, std::string recordName);
    const std::string& ownerClass() const { return owner_; }
    const std::string& recordName() const { return record_; }

    // A new source on `owner` set up for one authored record (clip, volume, pitch, loop), named in
    // the trace after the component that owns the record and the record itself.
    static AudioSource& addTo(SceneObject& owner, std::string ownerClass, std::string recordName,
                              const AudioClip* clip, float volume, float pitch, bool loop);

    // Restarts a stopped, finished or sounding source; resumes a paused one.
    void play();
    // Keeps the position for the next play.
    void pause();
    // Rewinds.
    void stop();
    bool isPlaying() const { return voice_ && voice_->isPlaying(); }

    void validate(FieldReader& reader) override;
    void onDestroy() override;

private:
    // Made on first use, so a source added at run time needs no wake-up to be configured.
    AudioVoice* voice();
    void emit(const char* op) const;

    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    std::string owner_;
    std::string record_;
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace platform
