// SPDX-License-Identifier: GPL-3.0-or-later
// The universal sound bank: the click and the spoken category names of the menus and topic screens.
#pragma once

#include "audio/SoundBank.h"

namespace pipit {

class UniversalAudioManager : public SoundBank<UniversalAudioManager> {
public:
    static constexpr const char* kClassName = "UniversalAudioManager";
    static void bind(platform::ClassBinder<UniversalAudioManager>& b);
};

}  // namespace pipit
