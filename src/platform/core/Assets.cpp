#include "platform/core/Assets.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/os/FileSystem.h"

namespace platform {

namespace {

// A list of polylines, each a list of [x, y] points; an empty text when they read.
std::string readStrokes(const nlohmann::json& entry, std::vector<std::vector<Vec2>>& out) {
    if (!entry.contains("strokes")) return {};
    const auto& strokes = entry["strokes"];
    if (!strokes.is_array()) return "must be a list of strokes";
    for (size_t i = 0; i < strokes.size(); ++i) {
        const auto& stroke = strokes[i];
        std::string at = "[";
        at.append(std::to_string(i)).append("] ");
        if (!stroke.is_array() || stroke.empty()) return at.append("must be a list of points");
        std::vector<Vec2> points;
        for (const auto& p : stroke) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return at.append("has a point that is not [x, y]");
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        out.push_back(std::move(points));
    }
    return {};
}

}  // namespace

std::string AssetCatalog::load(const std::filesystem::path& dir) {
    dir_ = dir;
    const auto file = dir / "manifest.json";
    std::string text;
    switch (FileSystem::readRegularFile(file, text)) {
        case FileSystem::Read::Ok: break;
        case FileSystem::Read::Missing: return file.string() + ": no such file (has the content build run?)";
        case FileSystem::Read::NotRegular: return file.string() + ": is not a file";
        case FileSystem::Read::Failed: return file.string() + ": cannot be read (" + std::strerror(errno) + ")";
    }
    nlohmann::json manifest;
    try {
        manifest = BoundedJson::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return file.string() + ": not valid JSON: " + e.what();
    } catch (const BoundedJson::TooDeep& e) {
        return file.string() + ": " + e.what();
    }
    try {
        const auto pictures = manifest.value("pictures", nlohmann::json::object());
        const auto clips = manifest.value("clips", nlohmann::json::object());
        const auto fonts = manifest.value("fonts", nlohmann::json::object());
        for (auto& [id, entry] : pictures.items()) {
            Picture picture{id, dir / entry.at("file").get<std::string>(), entry.value("width", 0), entry.value("height", 0)};
            if (auto problem = readStrokes(entry, picture.strokes); !problem.empty())
                return file.string() + ": picture '" + id + "': field 'strokes' " + problem;
            addPicture(std::move(picture));
        }
        for (auto& [id, entry] : clips.items())
            addClip({id, dir / entry.at("file").get<std::string>(), entry.at("length").get<double>()});
        for (auto& [id, entry] : fonts.items())
            addFont({id, dir / entry.at("file").get<std::string>()});
    } catch (const nlohmann::json::exception& e) {
        return file.string() + ": malformed entry: " + e.what();
    }
    return {};
}

const Picture* AssetCatalog::picture(const std::string& id) const {
    auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second;
}

const AudioClip* AssetCatalog::clip(const std::string& id) const {
    auto it = clips_.find(id);
    return it == clips_.end() ? nullptr : &it->second;
}

const Font* AssetCatalog::font(const std::string& id) const {
    auto it = fonts_.find(id);
    return it == fonts_.end() ? nullptr : &it->second;
}

const Picture& AssetCatalog::addPicture(Picture picture) {
    auto id = picture.id;
    return pictures_.insert_or_assign(id, std::move(picture)).first->second;
}

const AudioClip& AssetCatalog::addClip(AudioClip clip) {
    auto id = clip.id;
    return clips_.insert_or_assign(id, std::move(clip)).first->second;
}

const Font& AssetCatalog::addFont(Font font) {
    auto id = font.id;
    return fonts_.insert_or_assign(id, std::move(font)).first->second;
}

}  // namespace platform
