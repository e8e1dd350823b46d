// SPDX-License-Identifier: GPL-3.0-or-later
// What every number activity reaches: the numbers frame on "UIMngr" (its intro cover, held after
// an answer or a card change, and whether its introduction is over), the numbers bank, the clips
// of the objects it animates and the draws that never repeat the last voice.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/ClassRegistry.h"

namespace pipit {

class NumbersUIMngr;

class NumberActivity : public platform::Component {
protected:
    // The frame on the scene object "UIMngr", or null in a scene without one.
    NumbersUIMngr* frame() const;
    // Raises the frame's cover for the time of `answer`; nothing without a frame.
    void waitForAnswer(const std::string& answer) const;
    // Whether the frame's introduction is over; false without a frame.
    bool introductionOver() const;
    // Plays a sound of the numbers bank by name; an unknown name plays nothing.
    void play(const std::string& name) const;
    // Plays a clip on the object's animation, if it has one.
    static void playClip(platform::SceneObject* object, const std::string& clip);
    // A random integer in [low, high), drawn again while it equals `previous`.
    int drawOtherThan(int low, int high, int previous) const;

    static constexpr int kEncouragements = 4;  // WrongAnswer1 ... WrongAnswer4
    // A wrong answer: the frame's cover for "Wrong" and an encouragement other than the last one,
    // whose number `nay` holds.
    void encourage(int32_t& nay) const;
};

}  // namespace pipit
