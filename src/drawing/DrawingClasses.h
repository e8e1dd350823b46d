// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing subsystem's component classes, for the app's one registration list.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerDrawingClasses(platform::ClassRegistry& registry);

}  // namespace pipit
