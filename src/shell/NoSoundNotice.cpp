// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/NoSoundNotice.h"

#include "platform/core/AudioDevice.h"
#include "platform/core/Engine.h"

namespace pipit {

void NoSoundNotice::bind(platform::ClassBinder<NoSoundNotice>& b) {
    b.field("notice", &NoSoundNotice::notice_).op("Check", &NoSoundNotice::Check);
}

void NoSoundNotice::start() {
    Check();
    // The first repeat comes one full period after the start, because the direct call above has
    // already set the notice for the opening frame.
    invokeRepeating("Check", kCheckPeriod, kCheckPeriod);
}

void NoSoundNotice::Check() {
    if (auto* notice = notice_.get()) {
        const bool silent = !engine().audio().working();
        // The state is compared first, so setActive is called only when the device has come or
        // gone, not every second.
        if (notice->activeSelf() != silent) notice->setActive(silent);
    }
}

}  // namespace pipit
