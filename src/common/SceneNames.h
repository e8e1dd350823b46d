// SPDX-License-Identifier: GPL-3.0-or-later
// The scene names the code itself knows: the main menu, the submenus the number and letter screens
// belong to, and the suffix every submenu's name ends with. The other menus and the activities are
// data: the menu tree (shell/MenuTree.h).
#pragma once

#include <string_view>

namespace pipit::scenes {

inline constexpr const char* kMainMenu = "MainMenu";
// Where the alphabet and the number screens go home to.
inline constexpr const char* kAlphabetSubMenu = "Alphabet_SubMenu";
inline constexpr const char* kNumbersSubMenu = "Numbers_SubMenu";
// The grown-ups' corner, behind the grown-up check, and the break a play-time limit brings.
inline constexpr const char* kGrownUps = "GrownUps";
inline constexpr const char* kBreak = "Break";

// Every submenu's name ends with this, and no other scene's does.
inline constexpr std::string_view kSubMenuSuffix = "SubMenu";

inline bool isSubMenu(std::string_view name) {
    return name.size() >= kSubMenuSuffix.size() && name.substr(name.size() - kSubMenuSuffix.size()) == kSubMenuSuffix;
}

}  // namespace pipit::scenes
