// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' full-screen choice ("FullScreen" 1) holds at every launch: on one object that
// survives scene loads, it asks for full screen as the app starts, whichever backend runs it (the
// window follows; a tablet in full screen has no other way out than the corner's Off).
#pragma once

#include "platform/core/ClassRegistry.h"

namespace pipit {

class FullScreenSetting : public platform::Component {
public:
    static constexpr const char* kClassName = "FullScreenSetting";
    static void bind(platform::ClassBinder<FullScreenSetting>& b);

    void awake() override;
};

}  // namespace pipit
