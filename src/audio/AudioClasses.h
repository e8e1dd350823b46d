// SPDX-License-Identifier: GPL-3.0-or-later
// The audio subsystem's component classes, for the app's one registration list.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerAudioClasses(platform::ClassRegistry& registry);

}  // namespace pipit
