// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataDirs.h"

#include <string>
#include <system_error>

namespace pipit {

// From the installed binary's folder to the app's data folder (bin to share, or games to
// share/games as a packager may choose) and to the icon theme's; the build says which.
#ifndef PIPIT_DATA_FROM_BIN
#define PIPIT_DATA_FROM_BIN "../share"
#endif
#ifndef PIPIT_SHARE_FROM_BIN
#define PIPIT_SHARE_FROM_BIN "../share"
#endif

namespace {

struct Layout {
    const char* content;
    const char* assets;
    const char* share;  // where the icon theme is
};

// Installed first: a build tree never has ../share/pipit (or the like) beside its binary.
constexpr Layout kLayouts[] = {
    {PIPIT_DATA_FROM_BIN "/pipit/content", PIPIT_DATA_FROM_BIN "/pipit/assets", PIPIT_SHARE_FROM_BIN},
    {"content", "assets", "share"},
};

}  // namespace

DataDirs DataDirs::find(const std::filesystem::path& binaryDir) {
    for (const Layout& layout : kLayouts) {
        const auto content = (binaryDir / layout.content).lexically_normal();
        std::error_code error;
        if (!std::filesystem::is_regular_file(content / "app.json", error)) continue;
        const auto icon = binaryDir / layout.share / "icons/hicolor/256x256/apps" / (std::string(kDesktopId) + ".png");
        return {content, (binaryDir / layout.assets).lexically_normal(), icon.lexically_normal()};
    }
    return {};
}

std::filesystem::path DataDirs::binaryDir(const char* argv0) {
    std::error_code error;
    // Linux names the running binary here, wherever it was started from and through any link.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0 ? argv0 : "", error);
    return self.parent_path();
}

std::string DataDirs::searched(const std::filesystem::path& binaryDir) {
    std::string out;
    for (const Layout& layout : kLayouts) {
        if (!out.empty()) out += " and ";
        out += (binaryDir / layout.content / "app.json").lexically_normal().string();
    }
    return out;
}

}  // namespace pipit
