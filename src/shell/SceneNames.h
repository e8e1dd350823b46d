// The scene names the code itself knows: the main menu, and the suffix every submenu's name ends
// with. The other menus and the activities are data: the menu tree (MenuTree.h).
#pragma once

#include <string_view>

#include "common/SceneNames.h"

namespace pipit::scenes {

// Every submenu's name ends with this, and no other scene's does.
inline constexpr std::string_view kSubMenuSuffix = "SubMenu";

inline bool isSubMenu(std::string_view name) {
    return name.size() >= kSubMenuSuffix.size() && name.substr(name.size() - kSubMenuSuffix.size()) == kSubMenuSuffix;
}

}  // namespace pipit::scenes
