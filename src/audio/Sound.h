// A named clip with its playback settings, authored as an element of an array, and the audio
// source its owner makes for it at run time. Shared by the sound banks, the music player, the
// intro voices and the topic comments.
#pragma once

#include <string>
#include <vector>

#include "platform/sound/AudioSource.h"
#include "platform/core/FieldCodec.h"

namespace pipit {

struct Sound {
    static constexpr const char* kRecordName = "Sound";
    static void describe(platform::RecordBinder<Sound>& b);

    std::string name;
    const platform::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    platform::CompRef<platform::AudioSource> source;
    bool loop = false;

    // Adds an audio source to `owner` with this record's clip, volume, pitch and loop, named in the
    // trace after the owning class and this record (AudioSource::setOrigin).
    void prepare(platform::SceneObject& owner, const char* ownerClass);

    // On the prepared source; nothing before it is prepared or after its object has gone.
    void play() const;
    void pause() const;
    void stop() const;
    bool isPlaying() const;

    // The first record named exactly `name`, or null.
    static Sound* find(std::vector<Sound>& sounds, const std::string& name);
};

}  // namespace pipit
