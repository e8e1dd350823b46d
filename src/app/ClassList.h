// SPDX-License-Identifier: GPL-3.0-or-later
// The one list of every component class the app's scenes may use.
#pragma once

#include "shell/MenuTree.h"

namespace platform {
class ClassRegistry;
}

namespace pipit {

// `menus`: the tree of menus and activities the menu scenes are made from (app/MenuTreeFile reads it).
void registerClasses(platform::ClassRegistry& registry, const MenuTree& menus);

// What the reference of the classes (pipit --list-classes) says of the classes registerClasses
// lists with an empty menu tree: the operations the catalog adds are not among them.
extern const char* const kClassReferenceNote;

}  // namespace pipit
