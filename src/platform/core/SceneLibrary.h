// SPDX-License-Identifier: GPL-3.0-or-later
// The scene and prefab files the app knows, parsed once at start-up. A scene is
// <dir>/<Name>.json; its file name is its exact, case-sensitive name.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class SceneLibrary {
public:
    struct Entry {
        std::filesystem::path file;
        nlohmann::json data;   // null when the file could not be parsed
        std::string error;     // why it could not be parsed
    };

    void addSceneDir(const std::filesystem::path& dir);
    void addPrefabDir(const std::filesystem::path& dir);
    // For tests: a scene or prefab given as JSON text, with a made-up file name for messages.
    void addScene(const std::string& name, const std::string& jsonText);
    void addPrefab(const std::string& name, const std::string& jsonText);

    const Entry* scene(const std::string& name) const;
    const Entry* prefab(const std::string& name) const;
    std::vector<std::string> sceneNames() const;

private:
    static Entry parse(const std::filesystem::path& file, const std::string& text);
    static void scan(const std::filesystem::path& dir, std::map<std::string, Entry>& into);
    std::map<std::string, Entry> scenes_;
    std::map<std::string, Entry> prefabs_;
};

}  // namespace platform
