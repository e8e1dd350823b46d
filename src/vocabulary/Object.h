// One flashcard of a topic: the word shown and spoken, its picture and the playback settings of its
// spoken name, with the audio source the selector makes for it at run time.
#pragma once

#include <string>

#include "platform/sound/AudioSource.h"
#include "platform/core/FieldCodec.h"

namespace pipit {

struct Object {
    static constexpr const char* kRecordName = "Object";
    static void describe(platform::RecordBinder<Object>& b);

    std::string name;
    const platform::Picture* picture = nullptr;
    const platform::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    platform::CompRef<platform::AudioSource> source;

    // Adds the source of the spoken name to `owner` (never looping), named in the trace after the
    // owning class and this card.
    void prepare(platform::SceneObject& owner, const char* ownerClass);
    // On the prepared source; nothing before it is prepared.
    void play() const;
    void stop() const;
};

}  // namespace pipit
