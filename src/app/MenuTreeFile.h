// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the menu tree the scene generator writes (assets/menu-tree.json) and hands the frames and
// the menu controller the parsed tree: the app's folders touch no files.
#pragma once

#include <filesystem>

#include "shell/MenuTree.h"

namespace pipit {

class MenuTreeFile {
public:
    // An absent file is an empty tree (content without menus); an unreadable or malformed one throws
    // MenuTreeError naming the file, the entry and the field.
    static MenuTree read(const std::filesystem::path& file);
    // The tree of an assets folder.
    static MenuTree readFrom(const std::filesystem::path& assetsDir) { return read(assetsDir / MenuTree::kFileName); }
};

}  // namespace pipit
