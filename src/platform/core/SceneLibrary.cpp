// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/SceneLibrary.h"

#include <cerrno>
#include <cstring>

#include "platform/core/BoundedJson.h"
#include "platform/os/FileSystem.h"

namespace platform {

SceneLibrary::Entry SceneLibrary::parse(const std::filesystem::path& file, const std::string& text) {
    Entry entry{file, nullptr, {}};
    try {
        entry.data = BoundedJson::parse(text);
        if (!entry.data.is_object()) {
            entry.error = "the file must hold one JSON object";
            entry.data = nullptr;
        }
    } catch (const nlohmann::json::exception& e) {
        entry.error = std::string("malformed JSON: ") + e.what();
    } catch (const BoundedJson::TooDeep& e) {
        entry.error = e.what();
    }
    return entry;
}

void SceneLibrary::scan(const std::filesystem::path& dir, std::map<std::string, Entry>& into) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        if (item.path().extension() != ".json") continue;
        std::string text;
        switch (FileSystem::readRegularFile(item.path(), text)) {
            case FileSystem::Read::Ok: into[item.path().stem().string()] = parse(item.path(), text); break;
            case FileSystem::Read::NotRegular: into[item.path().stem().string()] = {item.path(), nullptr, "is not a file"}; break;
            case FileSystem::Read::Missing:
            case FileSystem::Read::Failed:
                into[item.path().stem().string()] = {item.path(), nullptr, std::string("cannot be read (") + std::strerror(errno) + ")"};
                break;
        }
    }
}

void SceneLibrary::addSceneDir(const std::filesystem::path& dir) { scan(dir, scenes_); }
void SceneLibrary::addPrefabDir(const std::filesystem::path& dir) { scan(dir, prefabs_); }

void SceneLibrary::addScene(const std::string& name, const std::string& jsonText) {
    scenes_[name] = parse("scenes/" + name + ".json", jsonText);
}

void SceneLibrary::addPrefab(const std::string& name, const std::string& jsonText) {
    prefabs_[name] = parse("prefabs/" + name + ".json", jsonText);
}

const SceneLibrary::Entry* SceneLibrary::scene(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

const SceneLibrary::Entry* SceneLibrary::prefab(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : scenes_) names.push_back(name);
    return names;
}

}  // namespace platform
