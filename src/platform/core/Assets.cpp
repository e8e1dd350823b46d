#include "platform/core/Assets.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/os/FileSystem.h"

namespace platform {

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
    if (!manifest.is_object()) return file.string() + ": must hold one JSON object";
    // Every number is checked before it is converted, and every file must lie inside the folder.
    const auto fail = [&](const std::string& kind, const std::string& id, const char* field, const std::string& what) {
        return file.string() + ": " + kind + " '" + id + "': '" + field + "' " + what;
    };
    const auto section = [&](const char* name, std::string& error) -> const nlohmann::json* {
        if (!manifest.contains(name)) return nullptr;
        if (!manifest[name].is_object()) error = file.string() + ": '" + name + "' must map names to entries";
        return manifest[name].is_object() ? &manifest[name] : nullptr;
    };
    const auto assetFile = [&](const nlohmann::json& entry, std::filesystem::path& to) -> std::string {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) return "must be a file name";
        const std::filesystem::path relative(entry["file"].get<std::string>());
        if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return "must be a path inside " + dir.string();
        for (const auto& part : relative)
            if (part == "..") return "must be a path inside " + dir.string() + " (no '..')";
        to = dir / relative;
        return {};
    };
    const auto side = [](const nlohmann::json& entry, const char* field, int& to) {
        if (!entry.contains(field)) return true;  // not given: not checked against the file
        const auto& v = entry[field];
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > kMaxPictureSide) return false;
        to = v.get<int>();
        return true;
    };
    std::string error;
    if (const auto* pictures = section("pictures", error)) {
        for (auto& [id, entry] : pictures->items()) {
            Picture picture{id, {}, 0, 0};
            if (auto bad = assetFile(entry, picture.file); !bad.empty()) return fail("picture", id, "file", bad);
            for (const auto& [field, to] : {std::pair{"width", &picture.width}, std::pair{"height", &picture.height}})
                if (!side(entry, field, *to))
                    return fail("picture", id, field, "must be a whole number from 1 to " + std::to_string(kMaxPictureSide));
            addPicture(std::move(picture));
        }
    }
    if (!error.empty()) return error;
    if (const auto* clips = section("clips", error)) {
        for (auto& [id, entry] : clips->items()) {
            AudioClip clip{id, {}, 0};
            if (auto bad = assetFile(entry, clip.file); !bad.empty()) return fail("clip", id, "file", bad);
            const auto& length = entry.contains("length") ? entry["length"] : nlohmann::json();
            if (!length.is_number() || !std::isfinite(length.get<double>()) || length.get<double>() < 0 ||
                length.get<double>() > kMaxClipSeconds)
                return fail("clip", id, "length", "must be a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxClipSeconds)));
            clip.length = length.get<double>();
            addClip(std::move(clip));
        }
    }
    if (!error.empty()) return error;
    if (const auto* fonts = section("fonts", error)) {
        for (auto& [id, entry] : fonts->items()) {
            Font font{id, {}};
            if (auto bad = assetFile(entry, font.file); !bad.empty()) return fail("font", id, "file", bad);
            addFont(std::move(font));
        }
    }
    return error;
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
