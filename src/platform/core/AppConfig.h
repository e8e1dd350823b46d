// content/app.json: the scene the app opens with, the prefabs that make the persistent objects at
// boot, and the address settings (privacy policy, store pages) the app opens.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/PrefabRef.h"

namespace platform {

struct AppConfig {
    std::string launchScene;
    std::vector<PrefabRef> persistent;
    std::map<std::string, std::string> settings;

    // Returns an error text naming the file and the key; empty when loaded.
    std::string load(const std::filesystem::path& file);
    // The setting's value, or empty when there is none.
    std::string setting(const std::string& key) const;
};

}  // namespace platform
