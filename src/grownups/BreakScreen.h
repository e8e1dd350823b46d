// SPDX-License-Identifier: GPL-3.0-or-later
// The break a play-time limit brings ("Break"): the bird asleep, one soft line said once, no
// music, and a small button for a grown-up, whose check ends the break for the rest of the day.
#pragma once

#include "audio/Sound.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class BreakScreen : public platform::Component {
public:
    static constexpr const char* kClassName = "BreakScreen";
    static void bind(platform::ClassBinder<BreakScreen>& b);

    // The line waits for the screen to settle.
    static constexpr double kLineDelay = 0.8;

    void SayLine();
    // Bound to the grown-ups' button: the check, then play goes on from the main menu.
    void AskGrownUp();

    void awake() override;
    void start() override;

private:
    Sound line_;
};

}  // namespace pipit
