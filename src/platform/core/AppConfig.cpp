// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/AppConfig.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/os/FileSystem.h"

namespace platform {

// Reads and parses the file, then checks each part just before storing it. Members are replaced
// one after another, so an error in a later part leaves the earlier ones already changed; a caller
// can rely on the whole only when the returned text is empty.
std::string AppConfig::load(const std::filesystem::path& file) {
    std::string text;
    switch (FileSystem::readRegularFile(file, text)) {
        case FileSystem::Read::Ok: break;
        case FileSystem::Read::Missing: return file.string() + ": no such file";
        case FileSystem::Read::NotRegular: return file.string() + ": is not a file";
        case FileSystem::Read::Failed: return file.string() + ": cannot be read (" + std::strerror(errno) + ")";
    }
    nlohmann::json data;
    try {
        // Bad syntax and too deep nesting arrive as unrelated exception types, so each has its own
        // handler.
        data = BoundedJson::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return file.string() + ": malformed JSON: " + e.what();
    } catch (const BoundedJson::TooDeep& e) {
        return file.string() + ": " + e.what();
    }
    // Must come before the lookups below: value() throws on anything but an object, and by then no
    // handler is active.
    if (!data.is_object()) return file.string() + ": must hold one JSON object";
    if (!data.contains("launchScene") || !data["launchScene"].is_string())
        return file.string() + ": 'launchScene' must be a scene name";
    launchScene = data["launchScene"].get<std::string>();
    persistent.clear();
    // The key is optional; leaving it out gives an empty list.
    const auto persistentList = data.value("persistent", nlohmann::json::array());
    for (const auto& p : persistentList) {
        if (!p.is_string()) return file.string() + ": 'persistent' must list prefab names";
        persistent.push_back({p.get<std::string>()});
    }
    settings.clear();
    // Held in a named variable because items() only refers to the JSON it walks, and value()
    // returns a temporary copy.
    const auto settingsTable = data.value("settings", nlohmann::json::object());
    for (auto& [key, value] : settingsTable.items()) {
        if (!value.is_string()) return file.string() + ": settings." + key + " must be a text";
        settings[key] = value.get<std::string>();
    }
    keys.clear();
    const auto keyTable = data.value("keys", nlohmann::json::object());
    if (!keyTable.is_object()) return file.string() + ": 'keys' must map key names to operation names";
    for (auto& [key, operations] : keyTable.items()) {
        if (!operations.is_array()) return file.string() + ": keys." + key + " must list operation names";
        for (const auto& op : operations) {
            if (!op.is_string()) return file.string() + ": keys." + key + " must list operation names";
            // Order is kept, since the first usable operation wins. A key with an empty list gets
            // no entry at all, because entries appear only with their first operation.
            keys[key].push_back(op.get<std::string>());
        }
    }
    return {};
}

// Looks up without inserting, so a missing setting and one stored as empty text look the same to
// the caller.
std::string AppConfig::setting(const std::string& key) const {
    auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
}

}  // namespace platform
