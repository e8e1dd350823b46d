// SPDX-License-Identifier: GPL-3.0-or-later
// The scene and prefab files the app knows. A scene is <dir>/<Name>.json; its file name is its
// exact, case-sensitive name. The folders are listed when added, but a file is read and parsed the
// first time its scene or prefab is asked for, so that a start reads only what it shows.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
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

    // Null for a name no folder holds; otherwise the entry, read and parsed on first use.
    const Entry* scene(const std::string& name) const;
    const Entry* prefab(const std::string& name) const;
    bool hasPrefab(const std::string& name) const { return prefabs_.contains(name); }
    std::vector<std::string> sceneNames() const;
    // Reads every file not read yet: for a run that watches its memory and must not see the
    // library fill as scenes are first visited.
    void readAll() const;

private:
    struct Slot {
        std::filesystem::path file;
        mutable std::optional<Entry> entry;  // empty until first asked for
    };
    using Slots = std::map<std::string, Slot>;

    static Entry parse(const std::filesystem::path& file, const std::string& text);
    static Entry read(const std::filesystem::path& file);
    static void scan(const std::filesystem::path& dir, Slots& into);
    static const Entry* find(const Slots& slots, const std::string& name);
    Slots scenes_;
    Slots prefabs_;
};

}  // namespace platform
