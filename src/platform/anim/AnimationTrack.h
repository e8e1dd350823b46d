// SPDX-License-Identifier: GPL-3.0-or-later
// One animated property of one object of an animation clip: keys in time order, sampled with
// linear interpolation (step for the active flag) and held before the first and after the last key.
#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace platform {

struct AnimationTrack {
    static constexpr const char* kRecordName = "AnimationTrack";
    static void describe(RecordBinder<AnimationTrack>& b);

    std::string path;      // child path from the animated object ("Wing/Tip"); "" is the object itself
    std::string property;  // "position", "rotation", "scale" or "active"
    std::vector<std::vector<float>> keys;  // [time, x, y, z]; for "active" [time, 0 or 1]

    bool isActiveTrack() const { return property == "active"; }
    // The problem with this track as authored, empty when there is none.
    std::string problem() const;

    Vec3 sampleVector(float time) const;
    bool sampleActive(float time) const;
};

}  // namespace platform
