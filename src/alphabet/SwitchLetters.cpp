// SPDX-License-Identifier: GPL-3.0-or-later
#include "alphabet/SwitchLetters.h"

#include "alphabet/AlphabetScreen.h"
#include "platform/core/Engine.h"
#include "shell/UIManager_v2.h"

namespace pipit {

// Shows one of two panels and hides the other. A single flag decides both, and the frame is then
// told to flip as well.
void SwitchLetters::bind(platform::ClassBinder<SwitchLetters>& b) {
    b.field("upperCasePanel", &SwitchLetters::upperCasePanel_)
        .field("lowerCasePanel", &SwitchLetters::lowerCasePanel_)
        .state("uppercase", &SwitchLetters::uppercase_)
        .op("switchUpperLowerCase", &SwitchLetters::switchUpperLowerCase);
}

// Sets the flag only and leaves both panels as the scene has them, so the first switch hides the
// capitals whichever panel was showing.
void SwitchLetters::start() { uppercase_ = true; }

void SwitchLetters::switchUpperLowerCase() {
    const bool toSmall = uppercase_;
    if (auto* panel = upperCasePanel_.get()) panel->setActive(!toSmall);
    if (auto* panel = lowerCasePanel_.get()) panel->setActive(toSmall);
    uppercase_ = !toSmall;
    if (auto* frame = AlphabetScreen::frame(engine())) frame->UpperLowerButtonSwitch();
}

}  // namespace pipit
