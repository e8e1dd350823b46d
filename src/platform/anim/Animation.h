// SPDX-License-Identifier: GPL-3.0-or-later
// Plays named keyframe clips on its object and the object's children, one clip at a time, on the
// game clock. Playback moves objects silently (no transform events): only code-made moves are traced.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/ClassRegistry.h"

namespace platform {

class Animation : public Component {
public:
    static constexpr const char* kClassName = "Animation";
    static void bind(ClassBinder<Animation>& b);

    // Starts the clip from its beginning, replacing whatever played; an unknown name logs a
    // warning and changes nothing.
    void Play(const std::string& clip);
    // Stops playback where it is: the animated properties keep their current values.
    void Stop();
    // Stops only if that clip is the one playing.
    void Stop(const std::string& clip);
    bool isPlaying(const std::string& clip) const;
    bool isPlaying() const;

    const std::vector<AnimationClip>& clips() const { return clips_; }

    void start() override;
    void update() override;
    bool idle() const override { return !playing_; }
    void validate(FieldReader& reader) override;

private:
    const AnimationClip* find(const std::string& name) const;
    SceneObject* resolve(const std::string& path) const;
    double elapsed() const;
    void sample(const AnimationClip& clip, float time) const;

    std::vector<AnimationClip> clips_;
    std::string playAutomatically_;
    std::optional<size_t> playing_;  // index into clips_
    double startedAt_ = 0;
};

}  // namespace platform
