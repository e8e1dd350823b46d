// SPDX-License-Identifier: GPL-3.0-or-later
#include "grownups/FullScreenSetting.h"

#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

void FullScreenSetting::bind(platform::ClassBinder<FullScreenSetting>& b) {
    b.property("fullScreen", platform::FieldKind::Bool,
               [](const FullScreenSetting& s) { return nlohmann::json(s.engine().screen().fullScreen); });
}

void FullScreenSetting::awake() {
    // Only ever on: a launch asked for full screen (--fullscreen) keeps it whatever was stored.
    if (engine().prefs().getInt(prefs::kFullScreen) == 1) engine().screen().fullScreen = true;
}

}  // namespace pipit
