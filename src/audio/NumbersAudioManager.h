// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers sound bank: everything the number screens say; records 1 to 20 are the numbers.
#pragma once

#include "audio/SoundBank.h"

namespace pipit {

class NumbersAudioManager : public SoundBank<NumbersAudioManager> {
public:
    static constexpr const char* kClassName = "NumbersAudioManager";
    static void bind(platform::ClassBinder<NumbersAudioManager>& b);
};

}  // namespace pipit
