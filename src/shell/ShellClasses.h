// SPDX-License-Identifier: GPL-3.0-or-later
// The shell subsystem's component classes, for the app's one registration list.
#pragma once

namespace platform {
class ClassRegistry;
}

namespace pipit {

class MenuTree;

// The menu controller and the topic frame take their scene operations and home table from `menus`.
void registerShellClasses(platform::ClassRegistry& registry, const MenuTree& menus);

}  // namespace pipit
