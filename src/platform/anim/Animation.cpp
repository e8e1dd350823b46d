// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

// Plays a clip by remembering its index and start time and working out the pose from the clock on
// each update. Play only records these two values; update turns the elapsed time into a clip time,
// and sample writes each track's value to the object its path leads to. playing_ indexes clips_,
// so the list must not be reordered or shortened during playback. Stopping, or reaching the end of
// a clip that does not loop, clears playing_, and the component is then idle.
void Animation::bind(ClassBinder<Animation>& b) {
    b.field("clips", &Animation::clips_)
        .field("playAutomatically", &Animation::playAutomatically_)
        .property("playing", FieldKind::Text,
                  [](const Animation& a) { return a.isPlaying() ? nlohmann::json(a.clips_[*a.playing_].name) : nlohmann::json(); })
        .op("Play", &Animation::Play)
        .op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

// With duplicate names the first clip wins. The pointer leads into clips_, which lets Play work
// out the index from it.
const AnimationClip* Animation::find(const std::string& name) const {
    for (const auto& clip : clips_)
        if (clip.name == name) return &clip;
    return nullptr;
}

// Follows a path of child names downwards from this object; an empty path means the object itself.
// At each level the first living child with the name is taken, and null comes back as soon as a
// level has none.
SceneObject* Animation::resolve(const std::string& path) const {
    SceneObject* at = &object();
    size_t begin = 0;
    while (at && begin < path.size()) {
        // The last name has no slash after it, so the search result is capped at the path's
        // length. For "Body/Wing" the first pass takes "Body" and moves begin to 5; the second
        // takes "Wing" and moves it to 10, past the end.
        const size_t slash = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, slash - begin);
        SceneObject* next = nullptr;
        for (auto* child : at->children())
            if (child->alive() && child->name() == name) {
                next = child;
                break;
            }
        at = next;
        begin = slash + 1;
    }
    return at;
}

double Animation::elapsed() const { return engine().clock().time() - startedAt_; }

void Animation::Play(const std::string& name) {
    const AnimationClip* clip = find(name);
    if (!clip) {
        engine().log().warning("Animation on '" + object().path() + "' has no clip named '" + name + "'");
        return;
    }
    playing_ = static_cast<size_t>(clip - clips_.data());
    startedAt_ = engine().clock().time();
    if (engine().trace().enabled()) engine().trace().emit("anim", {{"obj", object().name()}, {"op", "play"}, {"clip", name}});
}

void Animation::Stop() {
    // The name is read before playing_ is cleared, for the trace below; it is null when nothing
    // was playing.
    const nlohmann::json clip = playing_ ? nlohmann::json(clips_[*playing_].name) : nlohmann::json();
    playing_.reset();
    if (engine().trace().enabled()) engine().trace().emit("anim", {{"obj", object().name()}, {"op", "stop"}, {"clip", clip}});
}

void Animation::Stop(const std::string& clip) {
    if (playing_ && clips_[*playing_].name == clip) Stop();
}

bool Animation::isPlaying() const {
    if (!playing_) return false;
    const AnimationClip& clip = clips_[*playing_];
    // A clip that does not loop counts as over once its length has passed, even if update has not
    // yet cleared playing_.
    return clip.loop || elapsed() < clip.length;
}

bool Animation::isPlaying(const std::string& clip) const { return isPlaying() && clips_[*playing_].name == clip; }

void Animation::start() {
    if (!playAutomatically_.empty()) Play(playAutomatically_);
}

void Animation::update() {
    if (!playing_) return;
    const AnimationClip& clip = clips_[*playing_];
    const double t = elapsed();
    if (clip.loop) {
        // Wraps the time into the clip: with a length of 2 s, 5.5 s after the start samples 1.5 s.
        sample(clip, static_cast<float>(std::fmod(t, clip.length)));
    } else if (t < clip.length) {
        sample(clip, static_cast<float>(t));
    } else {
        // The end holds: the last pose stays after the clip is over.
        sample(clip, clip.length);
        // Cleared only after the final pose is written. From here on the pose is no longer
        // rewritten, so other code can move the object.
        playing_.reset();
    }
}

void Animation::sample(const AnimationClip& clip, float time) const {
    for (const auto& track : clip.tracks) {
        SceneObject* target = resolve(track.path);
        // A child can be gone or renamed by the time its track is played; that track is skipped
        // and the others go on.
        if (!target) continue;
        if (track.isActiveTrack()) {
            target->setActive(track.sampleActive(time));
            continue;
        }
        const Vec3 v = track.sampleVector(time);
        // A track carries one property but placeLocal takes all three, so the current values are
        // read first and one is replaced. A property other than position or rotation is written to
        // the scale.
        Vec3 position = target->position(), rotation = target->rotation(), scale = target->scale();
        (track.property == "position" ? position : track.property == "rotation" ? rotation : scale) = v;
        target->placeLocal(position, rotation, scale);
    }
}

void Animation::validate(FieldReader& reader) {
    for (size_t c = 0; c < clips_.size(); ++c) {
        const AnimationClip& clip = clips_[c];
        reader.push("clips");
        reader.pushIndex(c);
        // A looping clip of length 0 would make the remainder in update undefined.
        if (clip.length <= 0) reader.fail("clip '" + clip.name + "': length must be above 0");
        for (size_t t = 0; t < clip.tracks.size(); ++t) {
            const AnimationTrack& track = clip.tracks[t];
            reader.push("tracks");
            reader.pushIndex(t);
            if (auto problem = track.problem(); !problem.empty()) reader.fail("clip '" + clip.name + "': " + problem);
            // Playback skips a track without a target and says nothing, so a wrong path is
            // reported here.
            if (!resolve(track.path)) reader.fail("clip '" + clip.name + "': no child '" + track.path + "' under this object");
            reader.pop();
            reader.pop();
        }
        reader.pop();
        reader.pop();
    }
    // An empty name means that nothing starts by itself; any other name must be that of a clip.
    if (!playAutomatically_.empty() && !find(playAutomatically_)) {
        reader.push("playAutomatically");
        reader.fail("no clip named '" + playAutomatically_ + "'");
        reader.pop();
    }
}

}  // namespace platform
