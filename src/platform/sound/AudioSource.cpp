/*
 * Keeps the authored sound settings in the component and plays them through a voice that is
 * created lazily. The setters write the field and pass the value on if a voice exists; voice()
 * copies the current fields into a new one, so settings made before the first play are not lost.
 * play() may create the voice, while pause() and stop() act on an existing one. The three controls
 * emit their trace event first, so a request is traced even when nothing sounds. onDestroy()
 * releases the voice.
 */
#include "platform/sound/AudioSource.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace platform {

void AudioSource::bind(ClassBinder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .property("isPlaying", FieldKind::Bool, [](const AudioSource& s) { return s.isPlaying(); });
}

// The clip is held as a plain pointer that this class does not free, so it must outlive its use
// here and in emit().
void AudioSource::setClip(const AudioClip* clip) {
    clip_ = clip;
    if (voice_) voice_->setClip(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    if (voice_) voice_->setVolume(volume);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    if (voice_) voice_->setPitch(pitch);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->setLoop(loop);
}

void AudioSource::setOrigin(std::string ownerClass, std::string recordName) {
    owner_ = std::move(ownerClass);
    record_ = std::move(recordName);
}

// Goes through the setters, so the new source has its origin and settings in place before the
// caller can play it. The returned reference is to a component added to `owner`, not to something
// the caller owns.
AudioSource& AudioSource::addTo(SceneObject& owner, std::string ownerClass, std::string recordName,
                                const AudioClip* clip, float volume, float pitch, bool loop) {
    auto& source = owner.add<AudioSource>();
    source.setOrigin(std::move(ownerClass), std::move(recordName));
    source.setClip(clip);
    source.setVolume(volume);
    source.setPitch(pitch);
    source.setLoop(loop);
    return source;
}

AudioVoice* AudioSource::voice() {
    // A source whose object is gone stays silent.
    if (!voice_ && object().alive()) {
        // The fields hold the truth until this point; a setting added to this class must be copied
        // here as well as in its setter, or a new voice would miss it.
        voice_ = engine().audio().createVoice();
        voice_->setClip(clip_);
        voice_->setVolume(volume_);
        voice_->setPitch(pitch_);
        voice_->setLoop(loop_);
    }
    return voice_.get();
}

void AudioSource::play() {
    emit("play");
    if (auto* v = voice()) v->play();
}

void AudioSource::pause() {
    emit("pause");
    if (voice_) voice_->pause();
}

void AudioSource::stop() {
    emit("stop");
    if (voice_) voice_->stop();
}

void AudioSource::emit(const char* op) const {
    Trace& trace = engine().trace();
    // Leaves before the event is built, so a disabled trace costs no JSON construction.
    if (!trace.enabled()) return;
    // An empty owner or record name is written as null, as is an absent clip, so the keys are
    // present in each event.
    auto orNull = [](const std::string& s) { return s.empty() ? nlohmann::json() : nlohmann::json(s); };
    trace.emit("sound", {{"op", op},
                         {"owner", orNull(owner_)},
                         {"obj", object().name()},
                         {"name", orNull(record_)},
                         {"clip", clip_ ? nlohmann::json(clip_->id) : nlohmann::json()}});
}

void AudioSource::validate(FieldReader& reader) {
    // push and pop bracket the failure with the field's name and must stay paired. A volume of 1.5
    // gives "must be from 0 to 1, not 1.5".
    auto check = [&reader](const char* field, bool ok, const std::string& rule, float value) {
        if (ok) return;
        reader.push(field);
        reader.fail("must be " + rule + ", not " + nlohmann::json(value).dump());
        reader.pop();
    };
    // The conditions state what is accepted, so a NaN, for which comparisons are false, fails both
    // checks.
    check("volume", volume_ >= 0 && volume_ <= 1, "from 0 to 1", volume_);
    check("pitch", pitch_ > 0, "above 0", pitch_);
}

// With the voice gone isPlaying() is false, and a later pause or stop is traced without touching
// the audio device.
void AudioSource::onDestroy() { voice_.reset(); }

}  // namespace platform
