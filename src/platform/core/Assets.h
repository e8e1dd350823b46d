// SPDX-License-Identifier: GPL-3.0-or-later
// The assets a scene may name, as listed by the content build's manifest: pictures, clips, fonts.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/Math.h"

namespace platform {

struct Picture {
    std::string id;
    AssetPath file;
    int width = 0;
    int height = 0;
    // The strokes a hand draws the picture with, in drawing order, each a polyline in the picture's
    // own pixels (origin top-left, y down); only tracing templates have them.
    std::vector<std::vector<Vec2>> strokes{};
};

struct AudioClip {
    std::string id;
    AssetPath file;
    double length = 0;  // seconds at pitch 1
};

struct Font {
    std::string id;
    AssetPath file;
};

class AssetCatalog {
public:
    // Bounds on what a manifest may list: no picture is drawn larger, no clip plays longer.
    static constexpr int kMaxPictureSide = 65535;
    static constexpr double kMaxClipSeconds = 24 * 60 * 60;

    // Reads <dir>/manifest.json. Returns an error text (empty when loaded); a missing manifest is an
    // error because no scene can then name any asset.
    std::string load(const std::filesystem::path& dir);

    const Picture* picture(const std::string& id) const;
    const AudioClip* clip(const std::string& id) const;
    const Font* font(const std::string& id) const;

    // For tests and tools that make assets without a manifest file.
    const Picture& addPicture(Picture picture);
    const AudioClip& addClip(AudioClip clip);
    const Font& addFont(Font font);

    const std::map<std::string, Picture>& pictures() const { return pictures_; }
    const std::map<std::string, AudioClip>& clips() const { return clips_; }
    const std::map<std::string, Font>& fonts() const { return fonts_; }
    const std::filesystem::path& directory() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::map<std::string, Picture> pictures_;
    std::map<std::string, AudioClip> clips_;
    std::map<std::string, Font> fonts_;
};

}  // namespace platform
