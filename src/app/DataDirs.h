// SPDX-License-Identifier: GPL-3.0-or-later
// Where pipit finds what it reads at run time, relative to its own binary, so neither an installed
// copy nor a build tree depends on the source tree:
//   installed   PREFIX/bin/pipit   PREFIX/share/pipit/content, PREFIX/share/pipit/assets,
//                                  PREFIX/share/icons/hicolor/256x256/apps/app.pipit.Pipit.png
//               (bin and share as the build's install directories say)
//   build tree  BUILD/pipit        BUILD/content (the build's copy), BUILD/assets,
//                                  BUILD/share/icons/hicolor/256x256/apps/app.pipit.Pipit.png
// --content and --assets override what is found.
#pragma once

#include <filesystem>
#include <string>

namespace pipit {

// The name of the desktop entry, the icon and the AppStream metadata.
inline constexpr const char* kDesktopId = "app.pipit.Pipit";

struct DataDirs {
    std::filesystem::path content;  // app.json, scenes/, prefabs/
    std::filesystem::path assets;   // what the content build made
    std::filesystem::path icon;     // the window's icon

    bool found() const { return !content.empty(); }

    // The first layout around the binary's folder whose content holds app.json; empty if none does.
    static DataDirs find(const std::filesystem::path& binaryDir);
    // The folder of the running binary.
    static std::filesystem::path binaryDir(const char* argv0);
    // What find looked at, for the message when it found nothing.
    static std::string searched(const std::filesystem::path& binaryDir);
};

}  // namespace pipit
