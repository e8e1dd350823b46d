// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/anim/AnimationTrack.h"

namespace platform {

void AnimationTrack::describe(RecordBinder<AnimationTrack>& b) {
    b.field("path", &AnimationTrack::path).field("property", &AnimationTrack::property).field("keys", &AnimationTrack::keys);
}

// The checks run in order and the first failure is returned. A track that passes has at least one
// key, rows of full width and times that do not go backwards, which the sample methods rely on
// when they index the keys unchecked.
std::string AnimationTrack::problem() const {
    const bool vector = property == "position" || property == "rotation" || property == "scale";
    if (!vector && !isActiveTrack())
        return "property must be position, rotation, scale or active, not '" + property + "'";
    if (keys.empty()) return "a track needs at least one key";
    const size_t width = isActiveTrack() ? 2 : 4;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string where = "key " + std::to_string(i) + ": ";
        if (keys[i].size() != width)
            return where + (isActiveTrack() ? "an active key is [time, 0 or 1]" : "a key is [time, x, y, z]");
        if (i > 0 && keys[i][0] < keys[i - 1][0]) return where + "keys must be in time order";
    }
    return {};
}

Vec3 AnimationTrack::sampleVector(float time) const {
    auto value = [this](size_t i) { return Vec3{keys[i][1], keys[i][2], keys[i][3]}; };
    if (time <= keys.front()[0]) return value(0);
    for (size_t i = 1; i < keys.size(); ++i) {
        // Keys before the time are skipped, so this key ends the segment. If two keys share a
        // time, that exact time gives the earlier value and a later time starts from the second.
        if (time > keys[i][0]) continue;
        const float span = keys[i][0] - keys[i - 1][0];
        // With keys at 1 and 3, time 2.5 gives t = 1.5 / 2 = 0.75.
        const float t = span > 0 ? (time - keys[i - 1][0]) / span : 1;
        return value(i - 1) + (value(i) - value(i - 1)) * t;
    }
    return value(keys.size() - 1);
}

bool AnimationTrack::sampleActive(float time) const {
    float value = keys.front()[1];
    // Of several keys at one time the last wins.
    for (const auto& key : keys)
        if (key[0] <= time) value = key[1];
    return value >= 0.5f;
}

}  // namespace platform
