// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's size and safe area in pixels, origin bottom-left. Injectable for tests and --screen.
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct Screen {
    int width = 1920;
    int height = 1080;
    Rect safeArea{0, 0, 1920, 1080};
    // Whether the app fills the display: the app may ask for it, a window follows (and says so
    // here when the user's key changes it); a headless run only keeps the wish.
    bool fullScreen = false;

    void resize(int w, int h, bool resetSafeArea = true) {
        width = w;
        height = h;
        if (resetSafeArea) safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace platform
