// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocabulary/Object.h"

#include "platform/core/Engine.h"

namespace pipit {

// Binds a record's picture and sound settings, and plays its clip through an audio source that
// prepare adds to the owner. Until prepare has run, play and stop find no source and do nothing.
void Object::describe(platform::RecordBinder<Object>& b) {
    b.field("name", &Object::name)
        .field("picture", &Object::picture)
        .field("clip", &Object::clip)
        .field("volume", &Object::volume)
        .field("pitch", &Object::pitch)
        .state("source", &Object::source);
}

void Object::prepare(platform::SceneObject& owner, const char* ownerClass) {
    source = &platform::AudioSource::addTo(owner, ownerClass, name, clip, volume, pitch, false);
}

void Object::play() const {
    if (auto* s = source.get()) s->play();
}

void Object::stop() const {
    if (auto* s = source.get()) s->stop();
}

}  // namespace pipit
