// SPDX-License-Identifier: GPL-3.0-or-later
// The alphabet subsystem's component classes, for the app's one registration list.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

void registerAlphabetClasses(platform::ClassRegistry& registry);

}  // namespace pipit
