// SPDX-License-Identifier: GPL-3.0-or-later
// A named animation of an object and its children, authored inline with the Animation that plays it.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"

namespace platform {

struct AnimationClip {
    static constexpr const char* kRecordName = "AnimationClip";
    static void describe(RecordBinder<AnimationClip>& b) {
        b.field("name", &AnimationClip::name)
            .field("length", &AnimationClip::length)
            .field("loop", &AnimationClip::loop)
            .field("tracks", &AnimationClip::tracks);
    }

    std::string name;
    float length = 1;  // seconds; a non-looping clip ends here, a looping one starts over
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

}  // namespace platform
