// SPDX-License-Identifier: GPL-3.0-or-later
// One balloon of the numbers quiz or the balloon game, as a row of the activity's table: the
// balloon that floats, bounces, shakes and rises away, the number picture it carries, where it
// floats when a round begins and which of the floating clips it plays.
#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace pipit {

struct Balloon {
    static constexpr const char* kSelectClip = "LetterSelectAnimation 2";
    static constexpr const char* kWrongClip = "Baloon_WrongAnswer";
    static constexpr const char* kRisingClip = "RisingBaloon";

    platform::ObjectRef frame;    // the balloon, with its animation
    platform::ObjectRef picture;  // the number picture it carries, with an image
    platform::Vec3 position{};    // the balloon's world position when the scene starts
    const char* floatingClip = nullptr;

    // Takes the balloon's world position as the place it floats from.
    void rememberPosition();
    // Puts the balloon back where it started and lets it float.
    void floatFromStart() const;
    void floatAgain() const;
    void play(const char* clip) const;
    void show(const platform::Picture* number) const;
};

}  // namespace pipit
