#include "platform/core/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

std::string AssetCatalog::load(const std::filesystem::path& dir) {
    dir_ = dir;
    const auto file = dir / "manifest.json";
    std::ifstream in(file);
    if (!in) return file.string() + ": cannot be read (has the content build run?)";
    nlohmann::json manifest;
    try {
        manifest = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return file.string() + ": not valid JSON: " + e.what();
    }
    try {
        const auto pictures = manifest.value("pictures", nlohmann::json::object());
        const auto clips = manifest.value("clips", nlohmann::json::object());
        const auto fonts = manifest.value("fonts", nlohmann::json::object());
        for (auto& [id, entry] : pictures.items())
            addPicture({id, dir / entry.at("file").get<std::string>(), entry.value("width", 0), entry.value("height", 0)});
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
