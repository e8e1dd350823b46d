// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Sound.h"

#include "platform/core/Engine.h"

namespace pipit {

// Binds a sound record to its authored fields and passes playback on to the audio source that
// prepare() makes from them. The source is looked up again on every call, so a record whose source
// is missing stays silent and reports that it is not playing.
void Sound::describe(platform::RecordBinder<Sound>& b) {
    b.field("name", &Sound::name)
        .field("clip", &Sound::clip)
        .field("volume", &Sound::volume)
        .field("pitch", &Sound::pitch)
        .state("source", &Sound::source)
        .field("loop", &Sound::loop);
}

void Sound::prepare(platform::SceneObject& owner, const char* ownerClass) {
    source = &platform::AudioSource::addTo(owner, ownerClass, name, clip, volume, pitch, loop);
}

void Sound::play() const {
    if (auto* s = source.get()) s->play();
}

void Sound::pause() const {
    if (auto* s = source.get()) s->pause();
}

void Sound::stop() const {
    if (auto* s = source.get()) s->stop();
}

bool Sound::isPlaying() const {
    auto* s = source.get();
    return s && s->isPlaying();
}

// The result points into `sounds`, so it is good only until that vector grows or is replaced. Of
// two records with the same name, the second is never found.
Sound* Sound::find(std::vector<Sound>& sounds, const std::string& name) {
    for (auto& sound : sounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

}  // namespace pipit
