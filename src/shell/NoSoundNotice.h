// SPDX-License-Identifier: GPL-3.0-or-later
// A small notice on the main menu for the grown-up ("No sound device found") while the app runs
// silently for want of a sound device, since every screen speaks and the welcome note says to turn
// the sound up. It looks again every second, so it goes when a device appears.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace pipit {

class NoSoundNotice : public platform::Component {
public:
    static constexpr const char* kClassName = "NoSoundNotice";
    static void bind(platform::ClassBinder<NoSoundNotice>& b);
    static constexpr double kCheckPeriod = 1.0;

    void start() override;
    // Shows the notice while the sound device is not working, hides it once it is.
    void Check();

private:
    platform::ObjectRef notice_;
};

}  // namespace pipit
