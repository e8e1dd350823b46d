// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/SceneLibrary.h"

#include <cerrno>
#include <cstring>

#include "platform/core/BoundedJson.h"
#include "platform/os/FileSystem.h"

namespace platform {

// Turns folders of JSON files into named slots, and each slot into a parsed entry or an error
// text. Adding a folder records paths only; the first lookup of a name reads its file and keeps
// the outcome in the slot, failures included, so a bad file is not tried again on each lookup.
// Text handed in directly goes through the same parse and fills its slot at once. Callers get a
// pointer into the slot.
SceneLibrary::Entry SceneLibrary::parse(const std::filesystem::path& file, const std::string& text) {
    Entry entry{file, nullptr, {}};
    try {
        entry.data = BoundedJson::parse(text);
        // An array or a bare number is valid JSON but is refused here; data goes back to null so
        // that it never sits beside an error.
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

SceneLibrary::Entry SceneLibrary::read(const std::filesystem::path& file) {
    std::string text;
    switch (FileSystem::readRegularFile(file, text)) {
        case FileSystem::Read::Ok: return parse(file, text);
        case FileSystem::Read::NotRegular: return {file, nullptr, "is not a file"};
        case FileSystem::Read::Missing:
        case FileSystem::Read::Failed: break;
    }
    return {file, nullptr, std::string("cannot be read (") + std::strerror(errno) + ")"};
}

void SceneLibrary::scan(const std::filesystem::path& dir, Slots& into) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    // Assigning replaces a slot of the same name, so the folder added last wins and an entry
    // already read is dropped, along with pointers to it.
    for (const auto& item : std::filesystem::directory_iterator(dir, ec))
        if (item.path().extension() == ".json") into[item.path().stem().string()] = {item.path(), std::nullopt};
}

const SceneLibrary::Entry* SceneLibrary::find(const Slots& slots, const std::string& name) {
    auto it = slots.find(name);
    if (it == slots.end()) return nullptr;
    // This fills the slot through a const map, which works because entry is mutable. Map nodes
    // stay in place, so the pointer outlives the adding of other names.
    if (!it->second.entry) it->second.entry = read(it->second.file);
    return &*it->second.entry;
}

void SceneLibrary::addSceneDir(const std::filesystem::path& dir) { scan(dir, scenes_); }
void SceneLibrary::addPrefabDir(const std::filesystem::path& dir) { scan(dir, prefabs_); }

void SceneLibrary::addScene(const std::string& name, const std::string& jsonText) {
    const std::filesystem::path file = "scenes/" + name + ".json";
    scenes_[name] = {file, parse(file, jsonText)};
}

void SceneLibrary::addPrefab(const std::string& name, const std::string& jsonText) {
    const std::filesystem::path file = "prefabs/" + name + ".json";
    prefabs_[name] = {file, parse(file, jsonText)};
}

const SceneLibrary::Entry* SceneLibrary::scene(const std::string& name) const { return find(scenes_, name); }
const SceneLibrary::Entry* SceneLibrary::prefab(const std::string& name) const { return find(prefabs_, name); }

void SceneLibrary::readAll() const {
    // The result is ignored: find is called for its effect of filling the slot.
    for (const Slots* slots : {&scenes_, &prefabs_})
        for (const auto& [name, slot] : *slots) find(*slots, name);
}

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : scenes_) names.push_back(name);
    return names;
}

}  // namespace platform
